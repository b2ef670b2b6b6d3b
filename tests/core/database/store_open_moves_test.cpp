/*
 * Opens a store whose settings still carry whole lists as JSON and checks where each record ends
 * up: in its own table or in unread_records. The fixture makes the store and remembers its path.
 * For each case the test empties the tables, prepares any row or trigger the case needs, writes
 * the list under its settings key through a raw connection, and then opens the store as a start
 * would. It does the last two steps twice, so the move must give the same counts when the same
 * list comes again.
 */
#include "local_database_fixture.h"

#include "core/database/database_error.h"

#include <nlohmann/json.hpp>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// A shop's store as a download may leave it: the server's settings carry lists the store keeps
// in tables of their own, moved there when the program next opens the store. The store lists
// the branch "b-1" only.
class StoreOpenMoves : public LocalDatabaseTest {
protected:
    QString storePath;

    void SetUp() override {
        auto store = openStore();
        store->saveAuthSession(storeSession(u"s-1"_s));
        storePath = store->operationalDatabase()->path();
        store->operationalDatabase()->execute(
            u"INSERT OR IGNORE INTO branches (id, name) VALUES ('b-1', 'فرع السوق')"_s);
    }

    // Opened as the program opens it at a start: the session stored, then the store.
    void openAsTheProgram() {
        auto store = openStore();
        // A failed ASSERT leaves this helper only, and ASSERT_NO_THROW around the call notices
        // exceptions alone, so the caller's counts still run after a failure here.
        ASSERT_TRUE(store->loadAuthSession());
        ASSERT_NE(store->operationalDatabase(), nullptr);
        EXPECT_EQ(store->operationalDatabase()->path(), storePath);
    }

    qint64 count(const QString& sql, const QList<SqlValue>& args = {}) {
        // The SQL must name its result n. The row is dereferenced unchecked, which suits count(*),
        // as it gives a row even for an empty table.
        return raw(QFileInfo(storePath).fileName())->queryFirst(sql, args)->requiredInt(u"n"_s);
    }
};

struct StoredList {
    const char* name;
    const char* key;
    const char* table;
    Json value;
    QStringList movedIds;  // the rows the table holds after the open
    int setAside;          // the records kept in unread_records
    // SQL run once per case, after the tables are emptied and before the first start; empty when
    // the case needs no preparation.
    const char* before = "";
};

Json onBranch(const char* id, const char* branch) {
    // One record carries the fields of several kinds of list, so the same helper fills shifts,
    // payments, shortages, deliveries and audit entries.
    return Json{{"id", id}, {"branch_id", branch}, {"created_at", "2026-12-17T10:00:00.000"},
                {"opened_at", "2026-12-17T08:00:00.000"}, {"paid_at", "2026-12-17T11:00:00.000"},
                {"customer_id", "c-1"}, {"user_id", "u-2"}, {"status", "open"}, {"amount", 250.0}};
}

TEST_F(StoreOpenMoves, EveryStoredListOpensTwiceWithEachRecordInItsTableOrSetAside) {
    const StoredList lists[] = {
        {"shifts on a branch the list lacks", "work_shifts_records", "work_shifts",
         Json::array({onBranch("shift-9", "b-9"), onBranch("shift-1", "b-1")}),
         {u"shift-9"_s, u"shift-1"_s}, 0},
        {"debt payments", "customer_debt_payments_records", "debt_payments",
         Json::array({onBranch("pay-9", "b-9")}), {u"pay-9"_s}, 0},
        {"shortage entries", "shortage_entries_records", "shortage_entries",
         Json::array({onBranch("short-9", "b-9")}), {u"short-9"_s}, 0},
        {"quick deliveries", "quick_delivery_entries", "quick_deliveries",
         Json::array({onBranch("qd-9", "b-9")}), {u"qd-9"_s}, 0},
        {"audit entries", "audit_log_records", "audit_entries",
         Json::array({onBranch("audit-9", "b-9")}), {u"audit-9"_s}, 0},
        {"a value that is not a list", "work_shifts_records", "work_shifts",
         Json{{"not", "a list"}}, {}, 1},
        {"an element that is not an object", "customer_debt_payments_records", "debt_payments",
         Json::array({17, onBranch("pay-9", "b-9")}), {u"pay-9"_s}, 1},
        {"a record whose place another holds", "work_shifts_records", "work_shifts",
         Json::array({Json{{"branch_id", "b-9"}, {"status", "open"}}, onBranch("shift-1", "b-1")}),
         {u"work_shifts_records#0"_s, u"shift-1"_s}, 1,
         "INSERT INTO work_shifts (id, seq, data) VALUES ('work_shifts_records#0', 1, '{}')"},
        {"a record the table refuses", "work_shifts_records", "work_shifts",
         Json::array({onBranch("shift-8", "b-8"), onBranch("shift-1", "b-1")}), {u"shift-1"_s}, 1,
         "CREATE TRIGGER IF NOT EXISTS refuse_b8 BEFORE INSERT ON work_shifts "
         "WHEN NEW.branch_id = 'b-8' BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"a record held already, sent again", "customer_debt_payments_records", "debt_payments",
         Json::array({onBranch("pay-1", "b-1"), onBranch("pay-9", "b-9")}), {u"pay-1"_s, u"pay-9"_s}, 0,
         "INSERT INTO debt_payments (id, seq, branch_id, data) VALUES ('pay-1', 1, 'b-1', '{}')"},
    };
    for (const StoredList& list : lists) {
        SCOPED_TRACE(list.name);
        SetUp();
        {
            // The cases share tables, so rows left by an earlier one would spoil the counts. The
            // block also lets go of this connection before the store is opened.
            auto db = raw(QFileInfo(storePath).fileName());
            db->exec(u"DELETE FROM %1; DELETE FROM unread_records;"_s.arg(QString::fromLatin1(list.table)));
            if (*list.before) db->exec(QString::fromLatin1(list.before));
        }
        const QString table = QString::fromLatin1(list.table);
        const qint64 before = count(u"SELECT count(*) AS n FROM %1"_s.arg(table));
        // Counts the expected ids that the preparation already put in the table, so they are not
        // counted as new below. With pay-1 held and pay-1 and pay-9 sent, before is 1, two ids are
        // expected and heldBefore is 1: the table must end with 1 + 2 - 1 = 2 rows.
        qint64 heldBefore = 0;
        for (const QString& id : list.movedIds) {
            heldBefore += count(u"SELECT count(*) AS n FROM %1 WHERE id = ?"_s.arg(table), {id});
        }
        const auto store = [&] {
            raw(QFileInfo(storePath).fileName())
                ->execute(u"INSERT OR REPLACE INTO settings_pos (key, value) VALUES (?, ?)"_s,
                          {QString::fromLatin1(list.key), QString::fromStdString(list.value.dump())});
        };
        // The second start meets the rows and set-aside records of the first. A move that added
        // without looking would show two rows or two unread records here.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            // A download stored the server's list before each start.
            store();
            ASSERT_NO_THROW(openAsTheProgram());
            for (const QString& id : list.movedIds) {
                EXPECT_EQ(count(u"SELECT count(*) AS n FROM %1 WHERE id = ?"_s.arg(table), {id}),
                          1)
                    << id.toStdString();
            }
            // Exact on both starts: the value 17 in the payments list is set aside once, and the
            // count is still 1 after the same list was stored and opened again.
            EXPECT_EQ(count(u"SELECT count(*) AS n FROM unread_records WHERE kind = ?"_s,
                            {QString::fromLatin1(list.key)}),
                      list.setAside);
            // Nothing lost, nothing twice: each element is its row, one held before, or kept aside.
            EXPECT_EQ(count(u"SELECT count(*) AS n FROM %1"_s.arg(table)),
                      before + list.movedIds.size() - heldBefore);
            // The settings key must be gone even when its value was no list or a record was
            // refused; what could not be moved is then found in unread_records.
            EXPECT_EQ(count(u"SELECT count(*) AS n FROM settings_pos WHERE key = ?"_s,
                            {QString::fromLatin1(list.key)}),
                      0);
        }
    }
}

}  // namespace
}  // namespace dovrel::test
