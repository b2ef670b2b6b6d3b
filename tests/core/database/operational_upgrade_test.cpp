#include "core/database/database_error.h"
#include "core/database/operational_schema.h"
#include "local_database_fixture.h"

#include <nlohmann/json.hpp>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// A store file as the previous layout left it: version 3, history in its tables
// and the growing lists as settings documents.
class OperationalUpgrade : public LocalDatabaseTest {
protected:
    std::unique_ptr<SqliteDatabase> db = raw(u"store.sqlite"_s);

    void SetUp() override {
        createOperationalSchema(*db);
        upgradeOperationalToV3(*db);
        db->setUserVersion(3);
        db->exec(
            uR"(
INSERT INTO sales (id, number, created_at, data) VALUES
  ('sale-1', 'SAL-1', '2026-04-18T09:00:00.000', '{"id":"sale-1","position":7}'),
  ('sale-2', 'SAL-2', '2026-04-18T09:00:00.000', 'not json');
INSERT INTO stock_movements (id, created_at, data) VALUES
  ('m-1', '2026-04-18T09:00:00.000', '{"id":"m-1","position":3}');
INSERT INTO journal_entries (id, number, created_at, data) VALUES
  ('j-1', 'JRN-20260418-0042', '2026-04-18T09:00:00.000', '{}');
)"_s);
    }

    void storeDocument(const char* key, const QString& text) {
        db->execute(u"INSERT INTO settings_pos (key, value) VALUES (?, ?)"_s,
                    {QString::fromLatin1(key), text});
    }
    QList<DbRow> rows(const QString& sql) { return db->query(sql); }
};

const Json shift = Json::parse(R"({"id":"shift-1","shift_number":"SHF-20260418-0001",
    "user_id":"user-1","branch_id":"branch-main","opened_at":"2026-04-18T08:00:00.000",
    "opening_balance":1500.0,"status":"open"})");
const Json payment = Json::parse(R"({"id":"debt-pay-1","customer_id":"c-1","amount":250.5,
    "paid_at":"2026-04-18T10:00:00.000","branch_id":"branch-main","note":null})");
const Json entry = Json::parse(R"({"id":"audit-2","module":"sales","action":"recordSale",
    "actor":"سارة","created_at":"2026-04-18T11:00:00.000","after":{"total":1500.0}})");

TEST_F(OperationalUpgrade, ListsBecomeRowsOnceAndOrderColumnsAreFilled) {
    Json older = entry;
    older["id"] = "audit-1";
    storeDocument("audit_log_records",
                  QString::fromStdString(Json::array({entry, 17, older}).dump()));
    storeDocument("work_shifts_records", QString::fromStdString(Json::array({shift}).dump()));
    storeDocument("customer_debt_payments_records", u"{\"not\": \"a list\"}"_s);
    storeDocument("store_name", u"\"متجر\""_s);

    prepareOperationalDatabase(*db);

    EXPECT_EQ(db->userVersion(), kOperationalSchemaVersion);
    // Only the lists' documents are gone.
    EXPECT_EQ(rows(u"SELECT key FROM settings_pos"_s),
              (QList<DbRow>{{{u"key"_s, u"store_name"_s}}}));
    // Each record's JSON as it was, the newest with the highest seq, the columns
    // from it.
    EXPECT_EQ(rows(u"SELECT id, seq, created_at, module, action, actor, data "
                   u"FROM audit_entries "
                   "ORDER BY seq DESC"_s),
              (QList<DbRow>{
                  {{u"id"_s, u"audit-2"_s},
                   {u"seq"_s, std::int64_t{3}},
                   {u"created_at"_s, u"2026-04-18T11:00:00.000"_s},
                   {u"module"_s, u"sales"_s},
                   {u"action"_s, u"recordSale"_s},
                   {u"actor"_s, u"سارة"_s},
                   {u"data"_s, QString::fromStdString(entry.dump())}},
                  {{u"id"_s, u"audit-1"_s},
                   {u"seq"_s, std::int64_t{1}},
                   {u"created_at"_s, u"2026-04-18T11:00:00.000"_s},
                   {u"module"_s, u"sales"_s},
                   {u"action"_s, u"recordSale"_s},
                   {u"actor"_s, u"سارة"_s},
                   {u"data"_s, QString::fromStdString(older.dump())}},
              }));
    EXPECT_EQ(rows(u"SELECT id, number, status, branch_id, data FROM work_shifts"_s),
              (QList<DbRow>{{{u"id"_s, u"shift-1"_s},
                             {u"number"_s, u"SHF-20260418-0001"_s},
                             {u"status"_s, u"open"_s},
                             {u"branch_id"_s, u"branch-main"_s},
                             {u"data"_s, QString::fromStdString(shift.dump())}}}));
    // What cannot be read is kept aside with its place; a document that is no
    // list whole.
    EXPECT_EQ(rows(u"SELECT kind, position, raw FROM unread_records ORDER BY rowid"_s),
              (QList<DbRow>{{{u"kind"_s, u"audit_log_records"_s},
                             {u"position"_s, std::int64_t{1}},
                             {u"raw"_s, u"17"_s}},
                            {{u"kind"_s, u"customer_debt_payments_records"_s},
                             {u"position"_s, std::int64_t{-1}},
                             {u"raw"_s, u"{\"not\": \"a list\"}"_s}}}));
    EXPECT_TRUE(rows(u"SELECT id FROM debt_payments"_s).isEmpty());
    // Sales and movements take their position, journal entries their number's
    // sequence; a row whose JSON cannot be read keeps its place at 0 and stays as
    // stored.
    EXPECT_EQ(rows(u"SELECT id, position, data FROM sales ORDER BY id"_s),
              (QList<DbRow>{{{u"id"_s, u"sale-1"_s},
                             {u"position"_s, std::int64_t{7}},
                             {u"data"_s, u"{\"id\":\"sale-1\",\"position\":7}"_s}},
                            {{u"id"_s, u"sale-2"_s},
                             {u"position"_s, std::int64_t{0}},
                             {u"data"_s, u"not json"_s}}}));
    EXPECT_EQ(rows(u"SELECT position FROM stock_movements"_s),
              (QList<DbRow>{{{u"position"_s, std::int64_t{3}}}}));
    EXPECT_EQ(rows(u"SELECT sequence FROM journal_entries"_s),
              (QList<DbRow>{{{u"sequence"_s, std::int64_t{42}}}}));

    // Opening again moves nothing twice.
    prepareOperationalDatabase(*db);
    EXPECT_EQ(rows(u"SELECT id FROM audit_entries"_s).size(), 2);
    EXPECT_EQ(rows(u"SELECT kind FROM unread_records"_s).size(), 2);
}

TEST_F(OperationalUpgrade, DebtPaymentsAndADocumentWrittenLaterAreMovedToo) {
    storeDocument("customer_debt_payments_records",
                  QString::fromStdString(Json::array({payment}).dump()));
    prepareOperationalDatabase(*db);
    EXPECT_EQ(rows(u"SELECT id, paid_at, customer_id, data FROM debt_payments"_s),
              (QList<DbRow>{{{u"id"_s, u"debt-pay-1"_s},
                             {u"paid_at"_s, u"2026-04-18T10:00:00.000"_s},
                             {u"customer_id"_s, u"c-1"_s},
                             {u"data"_s, QString::fromStdString(payment.dump())}}}));

    // An older copy of the program wrote the document again: its elements join
    // above.
    Json later = payment;
    later["id"] = "debt-pay-2";
    storeDocument("customer_debt_payments_records",
                  QString::fromStdString(Json::array({later, payment}).dump()));
    moveRecordDocuments(*db);
    EXPECT_EQ(rows(u"SELECT id FROM debt_payments ORDER BY seq DESC"_s),
              (QList<DbRow>{{{u"id"_s, u"debt-pay-2"_s}},
                            {{u"id"_s, u"customer_debt_payments_records#1"_s}},
                            {{u"id"_s, u"debt-pay-1"_s}}}));
}

// A file of the previous version gets the indexes the voucher and shift lists filter by, and
// the type filter reads through its index instead of the whole table.
TEST_F(OperationalUpgrade, TheListFilterIndexesArriveWithTheNextVersion) {
    prepareOperationalDatabase(*db);
    const QStringList indexes = {u"vouchers_type"_s,       u"vouchers_branch_id"_s,
                                 u"work_shifts_status"_s,  u"work_shifts_user_id"_s,
                                 u"work_shifts_branch_id"_s, u"work_shifts_number"_s};
    for (const QString& name : indexes) db->exec(u"DROP INDEX "_s + name);
    db->setUserVersion(5);

    prepareOperationalDatabase(*db);

    EXPECT_EQ(db->userVersion(), kOperationalSchemaVersion);
    for (const QString& name : indexes) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(rows(u"SELECT name FROM sqlite_master WHERE type = 'index' AND name = '"_s +
                       name + u"'"_s)
                      .size(),
                  1);
    }
    const QList<DbRow> plan =
        rows(u"EXPLAIN QUERY PLAN SELECT id FROM vouchers WHERE type = 'receipt'"_s);
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.first().optionalText(u"detail"_s).value_or(QString()).contains(
        u"vouchers_type"_s));
}

// Quick deliveries moved before their time was checked get the time of the upgrade where theirs
// is no date; a date stays as stored.
TEST_F(OperationalUpgrade, QuickDeliveriesMovedWithATimeThatIsNoDateGetTheUpgradesTime) {
    prepareOperationalDatabase(*db);
    db->exec(
        uR"(
INSERT INTO quick_deliveries (id, seq, created_at, branch_id, amount, data) VALUES
  ('qd-1', 1, 'not a date', 'branch-main', 1000, '{"id":"qd-1","created_at":"not a date"}'),
  ('qd-2', 2, NULL, 'branch-main', 500, '{"id":"qd-2"}'),
  ('qd-3', 3, '2026-04-18T09:15:00.000', 'branch-main', 250,
   '{"id":"qd-3","created_at":"2026-04-18T09:15:00.000"}');
)"_s);
    db->setUserVersion(6);

    prepareOperationalDatabase(*db);

    EXPECT_EQ(db->userVersion(), kOperationalSchemaVersion);
    const QString now = toIsoLocal(env.clock().now());
    const QList<DbRow> stored = rows(
        u"SELECT created_at, json_extract(data, '$.created_at') AS in_data FROM quick_deliveries "
        "ORDER BY seq"_s);
    ASSERT_EQ(stored.size(), 3);
    const QString expected[] = {now, now, u"2026-04-18T09:15:00.000"_s};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i].optionalText(u"created_at"_s), expected[i]);
        EXPECT_EQ(stored[i].optionalText(u"in_data"_s), expected[i]);
    }
}

// Sums and searched texts of rows stored before their columns are filled once from the JSON;
// a row whose JSON is broken keeps the defaults instead of failing the upgrade.
TEST_F(OperationalUpgrade, FigureColumnsAreFilledFromStoredRows) {
    db->exec(uR"(
UPDATE sales SET data = '{"id":"sale-1","subtotal":120,"discount":20,"tax":15,"total":115,
  "paid_amount":"50","customer_name":"سارة","payment_method_name":"نقدي",
  "due_date":"2026-05-01T00:00:00.000",
  "items":[{"unit_price":10,"quantity":3},{"unit_price":45,"quantity":2},"broken"]}'
WHERE id = 'sale-1';
INSERT INTO vouchers (id, number, created_at, type, data) VALUES
  ('v-1', 'RV-1', '2026-04-18T09:00:00.000', 'receipt',
   '{"total_amount":250.5,"description":"دفعة إيجار","party_name":null}'),
  ('v-2', 'RV-2', '2026-04-18T09:00:00.000', 'receipt', '{"total_amount":');
)"_s);

    prepareOperationalDatabase(*db);

    EXPECT_EQ(rows(u"SELECT subtotal, discount, tax, total, paid_amount, lines_gross, due_date, "
                   u"customer_name, payment_method_name FROM sales ORDER BY id"_s),
              (QList<DbRow>{{{u"subtotal"_s, 120.0},
                             {u"discount"_s, 20.0},
                             {u"tax"_s, 15.0},
                             {u"total"_s, 115.0},
                             {u"paid_amount"_s, 50.0},
                             {u"lines_gross"_s, 120.0},
                             {u"due_date"_s, u"2026-05-01T00:00:00.000"_s},
                             {u"customer_name"_s, u"سارة"_s},
                             {u"payment_method_name"_s, u"نقدي"_s}},
                            {{u"subtotal"_s, 0.0},
                             {u"discount"_s, 0.0},
                             {u"tax"_s, 0.0},
                             {u"total"_s, 0.0},
                             {u"paid_amount"_s, 0.0},
                             {u"lines_gross"_s, 0.0},
                             {u"due_date"_s, SqlValue{}},
                             {u"customer_name"_s, SqlValue{}},
                             {u"payment_method_name"_s, SqlValue{}}}}));
    EXPECT_EQ(rows(u"SELECT total_amount, description, party_name FROM vouchers ORDER BY id"_s),
              (QList<DbRow>{{{u"total_amount"_s, 250.5},
                             {u"description"_s, u"دفعة إيجار"_s},
                             {u"party_name"_s, SqlValue{}}},
                            {{u"total_amount"_s, 0.0},
                             {u"description"_s, SqlValue{}},
                             {u"party_name"_s, SqlValue{}}}}));
    const QList<DbRow> plan = rows(
        u"EXPLAIN QUERY PLAN SELECT sum(total) FROM sales WHERE branch_id = 'b' AND "
        u"created_at >= '2026-04-01' AND created_at < '2026-05-01'"_s);
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.first().optionalText(u"detail"_s).value_or(QString()).contains(
        u"sales_branch_created_at"_s));
}

// The upgrade is one transaction: when any part of it fails, the file stays as
// it was.
TEST_F(OperationalUpgrade, AFailedUpgradeLeavesTheFileAsItWas) {
    storeDocument("audit_log_records", QString::fromStdString(Json::array({entry, 17}).dump()));
    // A table of that name that cannot take the element kept aside.
    db->exec(u"CREATE TABLE unread_records (kind TEXT NOT NULL)"_s);

    EXPECT_THROW(prepareOperationalDatabase(*db), DatabaseError);

    EXPECT_EQ(db->userVersion(), 3);
    EXPECT_FALSE(db->tableExists(u"audit_entries"_s));
    EXPECT_FALSE(db->columnsOf(u"sales"_s).contains(u"position"_s));
    EXPECT_EQ(rows(u"SELECT value FROM settings_pos WHERE key = 'audit_log_records'"_s).size(), 1);
}

}  // namespace
}  // namespace dovrel::test
