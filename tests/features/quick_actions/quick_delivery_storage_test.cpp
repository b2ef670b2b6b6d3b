/*
 * Checks how quick deliveries kept as one JSON document become rows of the quick_deliveries table,
 * and what is read back from them. The tests put a document into the store with storeDocument,
 * read entries through quickDeliveryProvider, and query the table by SQL where reading alone would
 * not show what was stored. The clock of env takes part in the results, because an unreadable time
 * takes its value, so the order of moving, advancing the clock and reading matters.
 */
#include "core/database/sqlite_database.h"
#include "features/quick_actions/application/quick_actions_providers.h"
#include "features/quick_actions/data/quick_delivery_json.h"
#include "support/store_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace dovrel::test {
namespace {

using namespace Qt::StringLiterals;

using QuickDeliveryStorageTest = StoreTest;

TEST_F(QuickDeliveryStorageTest, TheOldDocumentBecomesRowsOnceAndReadsAsItWasWritten) {
    signIn();
    storeDocument("quick_delivery_entries", Json::parse(R"([
        {"id": "quick-delivery-2", "customer_name": "علي", "phone": "0770", "address": "المنصور",
         "driver_name": "حسن", "amount": 2500.0, "branch_id": "branch-main",
         "created_at": "2026-04-18T09:15:00.000"},
        {"id": 42, "customer_name": null, "created_at": "not a date"}
    ])"));
    // The document is already gone before the provider is asked for anything, so the move does not
    // wait for the first reading of entries.
    EXPECT_TRUE(stored("quick_delivery_entries").is_null());
    const QList<QuickDeliveryEntry> entries = container->read(quickDeliveryProvider).latest(10);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).id, u"quick-delivery-2"_s);
    EXPECT_EQ(entries.at(0).amount, 2500);
    EXPECT_EQ(entries.at(0).createdAt, localTime(2026, 4, 18, 9, 15));
    EXPECT_EQ(entries.at(1).id, u"42"_s);
    EXPECT_EQ(entries.at(1).customerName, QString());
    EXPECT_EQ(entries.at(1).amount, 0);
    EXPECT_EQ(entries.at(1).createdAt, env.clock().now());
    // Starts at a value the sum cannot have here, so a transaction that never ran its body fails
    // the check below. The sum is 2500 + 0, since the entry without an amount adds nothing.
    double summed = -1;
    db->runInOperationalTransaction([&](SqliteDatabase& d) {
        summed = d.queryFirst(u"SELECT sum(amount) AS s FROM quick_deliveries"_s)->requiredNumber(u"s"_s);
    });
    EXPECT_EQ(summed, 2500);

    // Opening the store again moves nothing twice.
    storeDocument("unrelated", Json::array());
    EXPECT_EQ(container->read(quickDeliveryProvider).latest(10).size(), 2);
}

// A time that is no date reads as the time of reading; the move is that reading, so the row
// keeps the time of the move, in the column the periods filter on and in its data.
TEST_F(QuickDeliveryStorageTest, AMovedTimeThatIsNoDateIsStoredAsTheTimeOfTheMove) {
    signIn();
    const TimePoint movedAt = env.clock().now();
    const struct {
        const char* name;
        Json createdAt;  // null: the key is missing
        TimePoint read;
    } cases[] = {
        {"a text that is no date", "yesterday", movedAt},
        {"no time at all", Json(), movedAt},
        {"a number", 1713430500, movedAt},
        {"a date", "2026-04-18T09:15:00", localTime(2026, 4, 18, 9, 15)},
    };
    Json document = Json::array();
    int n = 0;
    for (const auto& c : cases) {
        Json element = {{"id", "qd-" + std::to_string(++n)}, {"amount", 1000.0}};
        if (!c.createdAt.is_null()) element["created_at"] = c.createdAt;
        document.push_back(element);
    }
    storeDocument("quick_delivery_entries", document);
    // Without this step the time of the move and the time of reading would be equal, and the test
    // could not tell which of them an unreadable date takes.
    env.clock().advance(std::chrono::hours(30));  // read a day later

    const QList<QuickDeliveryEntry> entries = container->read(quickDeliveryProvider).latest(10);
    ASSERT_EQ(entries.size(), 4);
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = u"qd-"_s + QString::number(++n);
        // Looked up by id because three of the four entries share movedAt, so their places in the
        // list say nothing certain about which case they came from.
        const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                        [&](const QuickDeliveryEntry& e) { return e.id == id; });
        ASSERT_NE(found, entries.cend());
        EXPECT_EQ(found->createdAt, c.read);
        db->runInOperationalTransaction([&](SqliteDatabase& d) {
            EXPECT_EQ(d.queryFirst(u"SELECT created_at FROM quick_deliveries WHERE id = ?"_s, {id})
                          ->optionalText(u"created_at"_s),
                      toIsoLocal(c.read));
        });
    }
}

TEST_F(QuickDeliveryStorageTest, ADocumentThatIsNoListGivesNoEntries) {
    signIn();
    storeDocument("quick_delivery_entries", Json::object({{"id", "x"}}));
    EXPECT_TRUE(container->read(quickDeliveryProvider).latest(10).isEmpty());
}

TEST_F(QuickDeliveryStorageTest, EntriesAreWrittenWithTheirEightKeysNewestFirst) {
    signIn();
    QuickDeliveryEntry first;
    first.id = u"quick-delivery-1"_s;
    first.amount = 2500;
    first.branchId = u"branch-main"_s;
    first.createdAt = localTime(2026, 4, 19, 10, 30, 0, 120457);
    // The copy has the same createdAt as first, so time cannot decide between them: the entry
    // added later must come first.
    QuickDeliveryEntry second = first;
    second.id = u"quick-delivery-2"_s;
    ASSERT_TRUE(container->read(quickDeliveryProvider).addEntry(first));
    ASSERT_TRUE(container->read(quickDeliveryProvider).addEntry(second));
    const QList<QuickDeliveryEntry> entries = container->read(quickDeliveryProvider).latest(10);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0), second);
    EXPECT_EQ(entries.at(1), first);
    // The text is compared whole, which fixes the order of the keys, empty strings for unset
    // texts, 2500 written as 2500.0, and all six digits of the microseconds.
    EXPECT_EQ(quickDeliveryToJson(first).dump(),
              R"({"id":"quick-delivery-1","customer_name":"","phone":"","address":"","driver_name":"","amount":2500.0,"branch_id":"branch-main","created_at":"2026-04-19T10:30:00.120457"})");
}

}  // namespace
}  // namespace dovrel::test
