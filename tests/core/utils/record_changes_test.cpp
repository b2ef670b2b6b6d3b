/*
 * Checks the comparison of a stored list with the list that should replace it, which yields the
 * records to write and the ids to delete. A companion function reduces a list to the last record
 * of each id, the same rule the comparison follows when an id is repeated.
 */
#include "core/utils/record_changes.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

struct Item {
    QString id;
    int value = 0;
    // Equality covers the value as well as the id, so a record with a known id but a new value
    // counts as changed.
    friend bool operator==(const Item&, const Item&) = default;
};

QStringList idsOf(const QList<Item>& items) {
    QStringList ids;
    for (const Item& i : items) ids << i.id;
    return ids;
}

TEST(RecordChanges, OnlyWhatDiffersFromTheStoredRecordsIsWrittenOrDeleted) {
    const QList<Item> stored = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2},
                                {QStringLiteral("c"), 3}};
    // In the second case the stored list is a1, b2, c3 and the next is a1, b20, d4: b differs and
    // d is new, so both are written, and c is absent, so it is deleted. Order alone is no change.
    // Where b appears as 9 and later as 2, the later one equals the stored record and nothing is
    // written.
    const struct {
        const char* name;
        QList<Item> next;
        QSet<QString> unread;
        QStringList written;
        QList<int> values;
        QStringList deleted;
    } cases[] = {
        {"the same in another order", {stored[2], stored[0], stored[1]}, {}, {}, {}, {}},
        {"one changed, one new, one gone",
         {stored[0], {QStringLiteral("b"), 20}, {QStringLiteral("d"), 4}},
         {},
         {QStringLiteral("b"), QStringLiteral("d")},
         {20, 4},
         {QStringLiteral("c")}},
        {"a repeated id: the last one counts",
         {stored[0], {QStringLiteral("b"), 9}, stored[2], stored[1]},
         {},
         {},
         {},
         {}},
        {"the first of a repeated id differing is not written",
         {{QStringLiteral("a"), 7}, stored[0], stored[1], stored[2]},
         {},
         {},
         {},
         {}},
        {"a record over a row that could not be read",
         {stored[0], stored[1], stored[2], {QStringLiteral("x"), 5}},
         {QStringLiteral("x")},
         {QStringLiteral("x")},
         {5},
         {}},
        {"nothing left", {}, {}, {}, {}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordChanges<Item> changes = recordChanges(stored, c.next, c.unread);
        EXPECT_EQ(idsOf(changes.written), c.written);
        // Ids alone would not show which version of a record was chosen, so the values are
        // compared too.
        QList<int> values;
        for (const Item& i : changes.written) values << i.value;
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(changes.deleted, c.deleted);
        EXPECT_EQ(changes.isEmpty(), c.written.isEmpty() && c.deleted.isEmpty());
    }
}

TEST(RecordChanges, LastOfEachIdKeepsTheLaterRecordAtItsPlace) {
    const Item a{QStringLiteral("a"), 1};
    const Item b{QStringLiteral("b"), 2};
    const Item c{QStringLiteral("c"), 3};
    const Item laterA{QStringLiteral("a"), 10};
    // A repeated id takes the place of its last occurrence, not its first: a1, a10, b, c, a1
    // becomes b, c, a1.
    const struct {
        const char* name;
        QList<Item> list;
        QList<Item> once;
    } cases[] = {
        {"empty", {}, {}},
        {"each once", {c, a, b}, {c, a, b}},
        {"a repeated id", {a, b, laterA, c}, {b, laterA, c}},
        {"an id three times", {a, laterA, b, c, a}, {b, c, a}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(lastOfEachId(t.list), t.once);
    }
}

}  // namespace
}  // namespace dovrel
