#include "core/database/database_error.h"
#include "core/database/new_row_insert.h"
#include "core/database/operational_schema.h"
#include "features/accounts/data/journal_entry_rows.h"
#include "features/audit_log/data/stored_audit_log.h"
#include "features/sales_invoice/data/sale_rows.h"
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
    // list whole. (The movement's JSON, which names no product, is kept aside
    // too: see QueuedSalesMoveApartAndMovementsNarrowWithNothingLost.)
    EXPECT_EQ(rows(u"SELECT kind, position, raw FROM unread_records WHERE kind <> "
                   u"'stock_movements' ORDER BY rowid"_s),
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
    EXPECT_EQ(rows(u"SELECT kind FROM unread_records"_s).size(), 3);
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

    // An older copy of the program wrote the document again: its new elements join above, the
    // payment the store holds already is not paid twice.
    Json later = payment;
    later["id"] = "debt-pay-2";
    storeDocument("customer_debt_payments_records",
                  QString::fromStdString(Json::array({later, payment}).dump()));
    moveRecordDocuments(*db);
    EXPECT_EQ(rows(u"SELECT id FROM debt_payments ORDER BY seq DESC"_s),
              (QList<DbRow>{{{u"id"_s, u"debt-pay-2"_s}}, {{u"id"_s, u"debt-pay-1"_s}}}));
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
        u"COVERING INDEX sales_created_at"_s));
}

// A file as version 6 left it: every table and column that version made at each open, and its
// version number.
void makePreviousVersion(SqliteDatabase& db) {
    createLocalRecordsAndQueueIndex(db);
    upgradeOperationalToV4(db);
    createJournalLines(db);
    addDocumentSequences(db);
    createListFilterIndexes(db);
    addRecordFigureColumns(db);
    addIncomeEntryColumns(db);
    addReportColumns(db);
    db.setUserVersion(6);
}

QString planOf(SqliteDatabase& db, const QString& sql) {
    QStringList details;
    for (const DbRow& row : db.query(u"EXPLAIN QUERY PLAN "_s + sql)) {
        details << row.optionalText(u"detail"_s).value_or(QString());
    }
    return details.join(u"; "_s);
}

// The sales' period and customer indexes come to carry the figures that are summed, the
// movements lose the indexes nothing reads, and every sale and journal entry stays as it was; a
// job the server confirmed before keeps its copy of the sale, one confirmed after gives it up.
TEST_F(OperationalUpgrade, AStoreOfTheLastVersionGetsTheCoveringIndexesWithItsRowsIntact) {
    makePreviousVersion(*db);
    db->exec(uR"(
CREATE INDEX stock_movements_created_at ON stock_movements (created_at);
CREATE INDEX stock_movements_product_id ON stock_movements (product_id);
CREATE INDEX sales_branch_created_at ON sales (branch_id, created_at);
UPDATE sales SET branch_id = 'branch-main', customer_id = 'c-1', total = 1500, paid_amount = 500,
  due_date = '2026-05-01T00:00:00.000' WHERE id = 'sale-1';
INSERT INTO stock_movements (id, created_at, branch_id, product_id, type, position, data) VALUES
  ('m-2', '2026-04-18T09:00:00.000', 'branch-main', 'p-1', 'sale', 4, '{"id":"m-2"}');
INSERT INTO offline_sales_queue (id, operation_type, reference_id, document_number, payload,
  status, created_at, updated_at) VALUES
  ('queue-sale-sale-1', 'sale', 'sale-1', 'SAL-1', '{"id":"sale-1","total":1500.0}', 'synced',
   '2026-04-18T09:00:00.000', '2026-04-18T09:00:00.000'),
  ('queue-sale-sale-2', 'sale', 'sale-2', 'SAL-2', '{"id":"sale-2","total":10.0}', 'pending',
   '2026-04-18T09:00:00.000', '2026-04-18T09:00:00.000');
)"_s);
    // The columns version 6 had, in their order.
    const QStringList kept = {u"SELECT * FROM sales ORDER BY id"_s,
                              u"SELECT id, number, created_at, branch_id, type, data, sequence "
                              u"FROM journal_entries ORDER BY id"_s};
    QList<QList<DbRow>> before;
    for (const QString& select : kept) before << rows(select);

    prepareOperationalDatabase(*db);

    EXPECT_EQ(db->userVersion(), kOperationalSchemaVersion);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(rows(kept[i]), before[i]) << kept[i].toStdString();
    }
    const auto columnsOf = [&](const QString& index) {
        QStringList names;
        for (const DbRow& row : rows(u"SELECT name FROM pragma_index_info('"_s + index + u"')"_s)) {
            names << row.requiredText(u"name"_s);
        }
        return names.join(u","_s);
    };
    EXPECT_EQ(columnsOf(u"sales_created_at"_s),
              u"created_at,is_draft,branch_id,customer_id,type,subtotal,discount,tax,total,"
              u"paid_amount,lines_gross,number,customer_name,payment_method_name"_s);
    EXPECT_EQ(columnsOf(u"sales_customer_id"_s),
              u"customer_id,is_draft,created_at,branch_id,total,paid_amount,due_date,number,"
              u"customer_name"_s);
    const auto indexesOf = [&](const QString& table) {
        QStringList names;
        for (const DbRow& row : rows(u"SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                     u"tbl_name = '"_s + table +
                                     u"' AND sql IS NOT NULL ORDER BY name"_s)) {
            names << row.requiredText(u"name"_s);
        }
        return names;
    };
    EXPECT_EQ(indexesOf(u"sales"_s), QStringList({u"sales_created_at"_s, u"sales_customer_id"_s,
                                                  u"sales_position"_s}));
    EXPECT_EQ(indexesOf(u"stock_movements"_s),
              QStringList({u"stock_movements_product_branch"_s}));
    // A year's figures, by branch or by customer, are read from the indexes alone.
    EXPECT_TRUE(planOf(*db, u"SELECT count(*), sum(subtotal), sum(discount), sum(tax), "
                            u"sum(total), sum(lines_gross) FROM sales WHERE is_draft = 0 AND "
                            u"branch_id = 'b' AND created_at >= '2025-04-20' AND "
                            u"created_at < '2026-04-20'"_s)
                    .contains(u"COVERING INDEX sales_created_at"_s));
    EXPECT_TRUE(planOf(*db, u"SELECT count(*), sum(paid_amount), max(created_at), branch_id "
                            u"FROM sales WHERE customer_id = 'c-1' AND is_draft = 0 AND "
                            u"due_date < '2026-06-01' AND total - paid_amount > 0"_s)
                    .contains(u"COVERING INDEX sales_customer_id"_s));

    // What the server confirms from now on is kept without the sale's copy; what waits keeps it.
    db->exec(u"UPDATE offline_sales_queue SET status = 'synced' WHERE id = 'queue-sale-sale-2'"_s);
    db->exec(u"UPDATE offline_sales_queue SET status = 'failed' WHERE id = 'queue-sale-sale-1'"_s);
    EXPECT_EQ(rows(u"SELECT q.id, coalesce(p.payload, '{}') AS payload FROM offline_sales_queue q "
                   u"LEFT JOIN offline_sale_payloads p ON p.job_id = q.id ORDER BY q.id"_s),
              (QList<DbRow>{{{u"id"_s, u"queue-sale-sale-1"_s},
                             {u"payload"_s, u"{\"id\":\"sale-1\",\"total\":1500.0}"_s}},
                            {{u"id"_s, u"queue-sale-sale-2"_s}, {u"payload"_s, u"{}"_s}}}));

    // Opening again changes nothing.
    const QList<DbRow> schema = rows(u"SELECT type, name, sql FROM sqlite_master ORDER BY name"_s);
    prepareOperationalDatabase(*db);
    EXPECT_EQ(rows(u"SELECT type, name, sql FROM sqlite_master ORDER BY name"_s), schema);
}


// The journal's searched text and sums, and the branches' document counts, are filled once
// from what the store holds; every stored row stays as it was.
TEST_F(OperationalUpgrade, APreviousStoreGetsItsJournalSearchAndBranchCountsWithItsDataKept) {
    makePreviousVersion(*db);
    db->exec(uR"(
DELETE FROM sales;
DELETE FROM journal_entries;
INSERT INTO journal_entries (id, number, created_at, branch_id, type, sequence, data) VALUES
  ('j-1', 'JRN-20260418-0001', '2026-04-18T09:00:00.000', 'branch-main', 'sale', 1,
   '{"number":"JRN-20260418-0001","description":"قيد بيع SAL-Aa-1"}'),
  ('j-2', 'JRN-20260418-0002', '2026-04-18T10:00:00.000', 'branch-2', 'voucher', 2, 'not json');
INSERT INTO journal_lines (entry_id, line_no, account_id, debit, credit, created_at, sequence)
VALUES ('j-1', 0, 'acc-cash-main', 1234.5, 0, '2026-04-18T09:00:00.000', 1),
       ('j-1', 1, 'acc-sales', 0.25, 1234.75, '2026-04-18T09:00:00.000', 1);
INSERT INTO sales (id, number, created_at, branch_id, is_draft, data) VALUES
  ('s-1', 'SAL-1', '2026-04-18T09:00:00.000', 'branch-main', 0, '{}'),
  ('s-2', 'SAL-2', '2026-04-18T09:00:00.000', 'branch-main', 0, 'not json'),
  ('s-3', 'SAL-3', '2026-04-18T09:00:00.000', 'branch-2', 0, '{}'),
  ('held-4', '', '2026-04-18T09:00:00.000', 'branch-2', 1, '{}'),
  ('s-5', 'SAL-5', '2026-04-18T09:00:00.000', NULL, 0, '{}');
INSERT INTO purchases (id, created_at, branch_id, is_draft, data) VALUES
  ('purchase-1', '2026-04-18T09:00:00.000', 'branch-2', 0, '{}'),
  ('purchase-draft', '2026-04-18T09:00:00.000', 'branch-2', 1, '{}');
INSERT INTO held_invoices (id, created_at, branch_id, data) VALUES
  ('cart-1', '2026-04-18T09:00:00.000', 'branch-main', '{}');
)"_s);
    const QStringList tables = {u"journal_entries"_s, u"journal_lines"_s, u"sales"_s,
                                u"purchases"_s, u"held_invoices"_s};
    const auto contents = [&] {
        QList<QList<DbRow>> all;
        for (const QString& table : tables) {
            // The columns the previous version had, in their order.
            all << rows(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(table));
        }
        return all;
    };
    QList<QList<DbRow>> before = contents();

    prepareOperationalDatabase(*db);

    EXPECT_EQ(db->userVersion(), kOperationalSchemaVersion);
    QList<QList<DbRow>> after = contents();
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(tables[t].toStdString());
        ASSERT_EQ(after[t].size(), before[t].size());
        for (qsizetype r = 0; r < before[t].size(); ++r) {
            for (const auto& [column, value] : before[t][r].columns()) {
                EXPECT_EQ(after[t][r].value(column), value) << column.toStdString();
            }
        }
    }
    // The number and description in lower case (the broken entry by its number alone), and
    // the sums of each entry's lines.
    EXPECT_EQ(rows(u"SELECT id, search_text, total_debit, total_credit FROM journal_entries "
                   u"ORDER BY id"_s),
              (QList<DbRow>{{{u"id"_s, u"j-1"_s},
                             {u"search_text"_s, u"jrn-20260418-0001\nقيد بيع sal-aa-1"_s},
                             {u"total_debit"_s, 1234.75},
                             {u"total_credit"_s, 1234.75}},
                            {{u"id"_s, u"j-2"_s},
                             {u"search_text"_s, u"jrn-20260418-0002\n"_s},
                             {u"total_debit"_s, 0.0},
                             {u"total_credit"_s, 0.0}}}));
    // Drafts and carts are held documents; a purchase draft and a sale of no branch count
    // nowhere.
    EXPECT_EQ(rows(u"SELECT branch_id, kind, n FROM branch_document_counts ORDER BY branch_id, "
                   u"kind"_s),
              (QList<DbRow>{
                  {{u"branch_id"_s, u"branch-2"_s}, {u"kind"_s, u"held"_s}, {u"n"_s, std::int64_t{1}}},
                  {{u"branch_id"_s, u"branch-2"_s}, {u"kind"_s, u"purchase"_s}, {u"n"_s, std::int64_t{1}}},
                  {{u"branch_id"_s, u"branch-2"_s}, {u"kind"_s, u"sale"_s}, {u"n"_s, std::int64_t{1}}},
                  {{u"branch_id"_s, u"branch-main"_s}, {u"kind"_s, u"held"_s}, {u"n"_s, std::int64_t{1}}},
                  {{u"branch_id"_s, u"branch-main"_s}, {u"kind"_s, u"sale"_s}, {u"n"_s, std::int64_t{2}}}}));
    // A sum over the journal reads the listing index, not the entries' JSON.
    const QList<DbRow> plan = rows(u"EXPLAIN QUERY PLAN SELECT count(*), total(total_debit) FROM "
                                   u"journal_entries WHERE instr(search_text, 'jrn') > 0"_s);
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.first().optionalText(u"detail"_s).value_or(QString()).contains(
        u"COVERING INDEX journal_entries_listing"_s));

    // Opening again fills and counts nothing twice.
    prepareOperationalDatabase(*db);
    EXPECT_EQ(rows(u"SELECT sum(n) AS n FROM branch_document_counts"_s),
              (QList<DbRow>{{{u"n"_s, std::int64_t{6}}}}));
}

// A file as version 9 left it.
void makeVersion9(SqliteDatabase& db) {
    makePreviousVersion(db);
    upgradeOperationalToV7(db);
    upgradeOperationalToV8(db);
    mendQuickDeliveryTimes(db);
    db.setUserVersion(9);
}

// Queued jobs part from their copies of the sales, and movements from what they stored twice:
// every job keeps its columns and reads with the copy it had, the movements keep their order
// and what the list read of them, and a movement's JSON that could not be read is kept aside.
TEST_F(OperationalUpgrade, QueuedSalesMoveApartAndMovementsNarrowWithNothingLost) {
    makeVersion9(*db);
    db->exec(uR"(
INSERT INTO offline_sales_queue (id, operation_type, reference_id, document_number, payload,
  status, retry_count, error_message, created_at, updated_at) VALUES
  ('queue-sale-s-1', 'sale', 's-1', 'SAL-1', '{"id":"s-1","total":10.0}', 'synced', 0, NULL,
   '2026-04-18T09:00:00.000', '2026-04-18T09:05:00.000'),
  ('queue-sale-s-2', 'sale', 's-2', 'SAL-2', '{}', 'synced', 1, NULL,
   '2026-04-18T09:01:00.000', '2026-04-18T09:05:00.000'),
  ('queue-sale-s-3', 'sale', 's-3', 'SAL-3', '{"id":"s-3","total":30.0}', 'failed', 2,
   'انقطع الاتصال', '2026-04-18T09:02:00.000', '2026-04-18T09:05:00.000'),
  ('queue-sale-s-4', 'sale', 's-4', 'SAL-4', '{"id":"s-4"}', 'syncing', 0, NULL,
   '2026-04-18T09:03:00.000', '2026-04-18T09:05:00.000'),
  ('queue-sale-s-5', 'sale', 's-5', 'SAL-5', '{"id":"s-5"}', 'pending', 0, NULL,
   '2026-04-18T09:04:00.000', '2026-04-18T09:04:00.000');
INSERT INTO stock_movements (id, created_at, branch_id, product_id, type, position, data) VALUES
  ('m-a', '2026-04-18T09:00:00.000', 'b-1', 'p-1', 'sale', 2,
   '{"id":"m-a","productId":"p-1","branchId":"b-1","position":2}'),
  ('m-b', '2026-04-18T09:00:00.000', 'b-1', 'p-2', 'sale', 2,
   '{"id":"m-b","productId":"p-2","branchId":"b-1","position":2}'),
  ('m-c', '2026-04-18T09:00:00.000', 'b-2', 'p-3', 'adjustment', 0, 'not json'),
  ('m-d', '2026-04-18T09:00:00.000', 'b-1', 'stale', 'purchase', 7,
   '{"id":"m-d","productId":"p-4","branchId":"b-3","position":7}');
)"_s);
    const QString jobColumns = u"id, operation_type, reference_id, document_number, status, "
                               u"retry_count, error_message, created_at, updated_at"_s;
    const QList<DbRow> jobs = rows(u"SELECT %1 FROM offline_sales_queue ORDER BY id"_s.arg(jobColumns));
    const QList<DbRow> copies = rows(u"SELECT id, payload FROM offline_sales_queue ORDER BY id"_s);

    prepareOperationalDatabase(*db);

    EXPECT_EQ(db->userVersion(), kOperationalSchemaVersion);
    EXPECT_FALSE(db->columnsOf(u"offline_sales_queue"_s).contains(u"payload"_s));
    EXPECT_EQ(rows(u"SELECT %1 FROM offline_sales_queue ORDER BY id"_s.arg(jobColumns)), jobs);
    const QString readBack = u"SELECT q.id, coalesce(p.payload, '{}') AS payload FROM "
                             u"offline_sales_queue q LEFT JOIN offline_sale_payloads p ON "
                             u"p.job_id = q.id ORDER BY q.id"_s;
    EXPECT_EQ(rows(readBack), copies);
    // Only the emptied copy of a confirmed job is not kept.
    EXPECT_EQ(rows(u"SELECT job_id FROM offline_sale_payloads ORDER BY job_id"_s),
              (QList<DbRow>{{{u"job_id"_s, u"queue-sale-s-1"_s}},
                            {{u"job_id"_s, u"queue-sale-s-3"_s}},
                            {{u"job_id"_s, u"queue-sale-s-4"_s}},
                            {{u"job_id"_s, u"queue-sale-s-5"_s}}}));
    // The waiting jobs are found through the index of them alone; a confirmed one gives up its
    // copy.
    EXPECT_TRUE(planOf(*db, u"SELECT id FROM offline_sales_queue q WHERE q.status < 'synced' OR "
                            u"q.status > 'synced' ORDER BY q.created_at DESC"_s)
                    .contains(u"offline_sales_queue_waiting"_s));
    EXPECT_EQ(rows(u"SELECT name FROM pragma_index_list('offline_sales_queue') WHERE origin = "
                   u"'c' ORDER BY name"_s),
              (QList<DbRow>{{{u"name"_s, u"offline_sales_queue_waiting"_s}},
                            {{u"name"_s, u"offline_sales_queue_waiting_customer"_s}}}));
    db->exec(u"UPDATE offline_sales_queue SET status = 'synced' WHERE id = 'queue-sale-s-5'"_s);
    EXPECT_TRUE(rows(u"SELECT 1 FROM offline_sale_payloads WHERE job_id = 'queue-sale-s-5'"_s)
                    .isEmpty());

    // Newest first as the list read them: by position, then the later row; a tie takes the
    // next free place. The product and branch are those of the JSON; a row whose JSON could not
    // be read keeps its columns, and the JSON is kept aside.
    EXPECT_EQ(db->columnsOf(u"stock_movements"_s),
              (QStringList{u"position"_s, u"id"_s, u"product_id"_s, u"branch_id"_s, u"type"_s}));
    const auto movement = [](std::int64_t position, const QString& id, const SqlValue& product,
                             const SqlValue& branch, const SqlValue& type) {
        return DbRow{{u"position"_s, position},
                     {u"id"_s, id},
                     {u"product_id"_s, product},
                     {u"branch_id"_s, branch},
                     {u"type"_s, type}};
    };
    const QList<DbRow> movements = {
        movement(7, u"m-d"_s, u"p-4"_s, u"b-3"_s, u"purchase"_s),
        movement(4, u"m-1"_s, SqlValue{}, SqlValue{}, SqlValue{}),
        movement(3, u"m-b"_s, u"p-2"_s, u"b-1"_s, u"sale"_s),
        movement(2, u"m-a"_s, u"p-1"_s, u"b-1"_s, u"sale"_s),
        movement(0, u"m-c"_s, u"p-3"_s, u"b-2"_s, u"adjustment"_s),
    };
    EXPECT_EQ(rows(u"SELECT * FROM stock_movements ORDER BY position DESC"_s), movements);
    EXPECT_EQ(rows(u"SELECT position, raw FROM unread_records WHERE kind = 'stock_movements' "
                   u"ORDER BY position"_s),
              (QList<DbRow>{{{u"position"_s, std::int64_t{0}}, {u"raw"_s, u"not json"_s}},
                            {{u"position"_s, std::int64_t{3}},
                             {u"raw"_s, u"{\"id\":\"m-1\",\"position\":3}"_s}}}));
    // A new movement comes first, and an id is stored once.
    db->exec(u"INSERT INTO branches (id, name) VALUES ('b-1', 'فرع السوق')"_s);
    db->exec(u"INSERT INTO stock_movements (id, product_id, branch_id, type) VALUES "
             u"('m-new', 'p-1', 'b-1', 'sale')"_s);
    EXPECT_EQ(rows(u"SELECT id FROM stock_movements ORDER BY position DESC LIMIT 1"_s),
              (QList<DbRow>{{{u"id"_s, u"m-new"_s}}}));
    EXPECT_THROW(db->exec(u"INSERT INTO stock_movements (id) VALUES ('m-a')"_s), DatabaseError);

    // Opening again changes nothing.
    const QList<DbRow> schema = rows(u"SELECT type, name, sql FROM sqlite_master ORDER BY name"_s);
    const QList<DbRow> stored = rows(u"SELECT * FROM stock_movements ORDER BY position"_s);
    prepareOperationalDatabase(*db);
    EXPECT_EQ(rows(u"SELECT type, name, sql FROM sqlite_master ORDER BY name"_s), schema);
    EXPECT_EQ(rows(u"SELECT * FROM stock_movements ORDER BY position"_s), stored);
}

// A file as version 11 left it: with the journal's sequence index.
void makeVersion11(SqliteDatabase& db) {
    makeVersion9(db);
    keepDebtPaymentAmounts(db);
    upgradeOperationalToV11(db);
    db.exec(u"CREATE INDEX journal_entries_sequence ON journal_entries (sequence)"_s);
    db.setUserVersion(11);
}

// Records written when their JSON held all of them stay as they were and read as they did, and
// one written now (whose JSON leaves out what its columns hold) reads the same; the journal
// loses its sequence index, whose reads its listing index serves.
TEST_F(OperationalUpgrade, AVersion11StoreKeepsItsRecordsAndReadsThemAsBefore) {
    makeVersion11(*db);
    db->exec(uR"(
DELETE FROM sales;
DELETE FROM journal_entries;
INSERT INTO sales (id, number, created_at, branch_id, customer_id, type, is_draft, position,
  subtotal, discount, tax, total, paid_amount, lines_gross, due_date, customer_name,
  payment_method_name, data) VALUES
  ('sale-7', 'SAL-20260418-0007', '2026-04-18T10:00:00.000', 'branch-main', 'customer-3', 'cash',
   0, 7, 3000, 0, 0, 3000, 1000.5, 3000, '2026-05-18T10:00:00.000', 'زبون 3', 'آجل',
   '{"id":"sale-7","invoice_number":"SAL-20260418-0007","created_at":"2026-04-18T10:00:00.000",
     "customer_id":"customer-3","customer_name":"زبون 3","branch_id":"branch-main","type":"cash",
     "items":[{"id":"line-1","product_id":"p-1","product_name":"شاي","unit_name":"قطعة",
               "quantity":2,"unit_price":1500.0,"discount":0.0}],
     "subtotal":3000.0,"discount":0.0,"tax":0.0,"total":3000.0,"note":"",
     "payment_method_id":"credit","payment_method_name":"آجل","paid_amount":1000.5,
     "is_paid_amount_manual":true,"is_draft":false,"shift_id":"shift-1",
     "cashier_user_id":"user-1","cashier_name":"سارة","due_date":"2026-05-18T10:00:00.000",
     "position":7}');
INSERT INTO journal_entries (id, number, created_at, branch_id, type, sequence, search_text,
  total_debit, total_credit, data) VALUES
  ('journal-sale-sale-7', 'JRN-20260418-0007', '2026-04-18T10:00:00.000', 'branch-main', 'sale',
   7, 'jrn-20260418-0007' || char(10) || 'قيد بيع sal-20260418-0007', 3000, 3000,
   '{"id":"journal-sale-sale-7","number":"JRN-20260418-0007","date":"2026-04-18T10:00:00.000",
     "branch_id":"branch-main","reference_type":"sale","description":"قيد بيع SAL-20260418-0007",
     "lines":[{"account_id":"acc-cash-main","account_name":"الصندوق","debit":3000.0,
               "credit":0.0,"note":null},
              {"account_id":"acc-sales","account_name":"المبيعات","debit":0.0,
               "credit":3000.0,"note":null}],
     "total_debit":3000.0,"total_credit":3000.0}');
INSERT INTO stock_movements (id, product_id, branch_id, type) VALUES
  ('movement-sale-sale-7-line-1', 'p-1', 'branch-main', 'sale');
INSERT INTO audit_entries (id, seq, created_at, module, action, actor, branch_id, data) VALUES
  ('audit-7', 7, '2026-04-18T10:00:00.000', 'sales', 'recordSale', 'سارة', 'branch-main',
   '{"id":"audit-7","module":"sales","action":"recordSale","actor":"سارة",
     "branch_id":"branch-main","entity_id":"sale-7","entity_label":"SAL-20260418-0007",
     "description":"بيع","created_at":"2026-04-18T10:00:00.000","before":null,
     "after":{"total":3000.0}}');
)"_s);
    const QStringList tables = {u"sales"_s, u"journal_entries"_s, u"stock_movements"_s,
                                u"audit_entries"_s};
    QList<QList<DbRow>> before;
    for (const QString& table : tables) before << rows(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(table));
    const auto saleOf = [&](const QString& id) {
        return saleFromRow(rows(u"SELECT * FROM sales WHERE id = '%1'"_s.arg(id)).value(0));
    };
    const auto entryOf = [&](const QString& id) {
        return journalEntryFromRow(
            rows(u"SELECT * FROM journal_entries WHERE id = '%1'"_s.arg(id)).value(0));
    };
    const StoredSale sale = saleOf(u"sale-7"_s);
    const JournalEntry journal = entryOf(u"journal-sale-sale-7"_s);
    const auto auditOf = [&](const QString& id) {
        return auditEntryRecord(rows(u"SELECT * FROM audit_entries WHERE id = '%1'"_s.arg(id)).value(0));
    };
    const Json audit = auditOf(u"audit-7"_s);

    prepareOperationalDatabase(*db);

    EXPECT_EQ(db->userVersion(), kOperationalSchemaVersion);
    for (qsizetype t = 0; t < tables.size(); ++t) {
        EXPECT_EQ(rows(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(tables[t])), before[t])
            << tables[t].toStdString();
    }
    const StoredSale read = saleOf(u"sale-7"_s);
    EXPECT_EQ(read.sale, sale.sale);
    EXPECT_EQ(read.position, 7);
    EXPECT_EQ(read.sale.invoiceNumber, u"SAL-20260418-0007"_s);
    EXPECT_EQ(read.sale.paidAmount, 1000.5);
    EXPECT_EQ(read.sale.customerId, u"customer-3"_s);
    EXPECT_TRUE(read.sale.dueDate.has_value());
    EXPECT_EQ(entryOf(u"journal-sale-sale-7"_s), journal);
    EXPECT_EQ(journal.number, u"JRN-20260418-0007"_s);
    EXPECT_EQ(journal.referenceType, JournalReferenceType::sale);
    EXPECT_EQ(auditOf(u"audit-7"_s), audit);
    EXPECT_EQ(audit, Json::parse(rows(u"SELECT data FROM audit_entries"_s)
                                     .value(0)
                                     .requiredText(u"data"_s)
                                     .toStdString()));

    // The same records written now read as the stored ones, from a shorter JSON.
    Sale again = sale.sale;
    again.id = u"sale-8"_s;
    insertNewRow(*db, salesTable, saleRow(again, 8));
    const StoredSale written = saleOf(u"sale-8"_s);
    EXPECT_EQ(written.sale, again);
    EXPECT_EQ(written.position, 8);
    // Without a customer, due date, shift or cashier: NULL columns and nulls read as absent.
    Sale bare = again;
    bare.id = u"sale-9"_s;
    bare.customerId.reset();
    bare.customerName.clear();
    bare.dueDate.reset();
    bare.shiftId.reset();
    bare.cashierUserId.reset();
    bare.cashierName.reset();
    bare.type = SaleType::delivery;
    insertNewRow(*db, salesTable, saleRow(bare, 9));
    EXPECT_EQ(saleOf(u"sale-9"_s).sale, bare);
    JournalEntry other = journal;
    other.id = u"journal-sale-sale-8"_s;
    insertNewRow(*db, journalEntriesTable, journalEntryRow(other));
    EXPECT_EQ(entryOf(u"journal-sale-sale-8"_s), other);
    const auto dataLength = [&](const QString& table, const QString& id) {
        return rows(u"SELECT length(data) AS n FROM %1 WHERE id = '%2'"_s.arg(table, id))
            .value(0)
            .requiredInt(u"n"_s);
    };
    EXPECT_LT(dataLength(u"sales"_s, u"sale-8"_s), dataLength(u"sales"_s, u"sale-7"_s));
    EXPECT_LT(dataLength(u"journal_entries"_s, u"journal-sale-sale-8"_s),
              dataLength(u"journal_entries"_s, u"journal-sale-sale-7"_s));

    EXPECT_TRUE(rows(u"SELECT name FROM sqlite_master WHERE name = 'journal_entries_sequence'"_s)
                    .isEmpty());
    EXPECT_TRUE(planOf(*db, u"SELECT max(sequence) FROM journal_entries"_s)
                    .contains(u"journal_entries_listing"_s));

    // Opening again changes nothing.
    const QList<DbRow> schema = rows(u"SELECT type, name, sql FROM sqlite_master ORDER BY name"_s);
    prepareOperationalDatabase(*db);
    EXPECT_EQ(rows(u"SELECT type, name, sql FROM sqlite_master ORDER BY name"_s), schema);
}

// Debt payments get their amount as the report read it from their data, stored rows once and
// every later write through the triggers, whoever writes the row.
TEST_F(OperationalUpgrade, DebtPaymentsKeepTheirAmountFromTheirData) {
    makePreviousVersion(*db);
    db->exec(uR"(
INSERT INTO debt_payments (id, seq, paid_at, customer_id, branch_id, data) VALUES
  ('p-1', 1, '2026-04-18T09:00:00.000', 'c-1', 'branch-main', '{"amount":250.5}'),
  ('p-2', 2, '2026-04-18T10:00:00.000', 'c-1', 'branch-main', '{"amount":"12"}'),
  ('p-3', 3, '2026-04-18T11:00:00.000', 'c-2', 'branch-main', 'not json'),
  ('p-4', 4, '2026-04-18T12:00:00.000', 'c-2', 'branch-main', '{"note":"none"}');
)"_s);
    const auto amounts = [&] {
        QList<SqlValue> list;
        for (const DbRow& row : rows(u"SELECT amount FROM debt_payments ORDER BY id"_s)) {
            list << row.value(u"amount"_s);
        }
        return list;
    };

    prepareOperationalDatabase(*db);

    EXPECT_EQ(db->userVersion(), kOperationalSchemaVersion);
    EXPECT_EQ(amounts(), (QList<SqlValue>{250.5, 12.0, std::monostate{}, std::monostate{}}));
    // Written after the upgrade: inserted, replaced, and its data changed.
    db->exec(uR"(
INSERT INTO debt_payments (id, seq, paid_at, customer_id, data) VALUES ('p-5', 5, NULL, 'c-3', '{"amount":7}');
INSERT OR REPLACE INTO debt_payments (id, seq, paid_at, customer_id, data)
  VALUES ('p-1', 1, NULL, 'c-1', '{"amount":99.25}');
UPDATE debt_payments SET data = '{"amount":3}' WHERE id = 'p-3';
UPDATE debt_payments SET customer_id = 'c-9' WHERE id = 'p-2';
)"_s);
    EXPECT_EQ(amounts(), (QList<SqlValue>{99.25, 12.0, 3.0, std::monostate{}, 7.0}));
    // A customer's payments are summed from the index, not from the rows' JSON.
    const QList<DbRow> plan = rows(u"EXPLAIN QUERY PLAN SELECT customer_id, sum(amount) FROM "
                                   u"debt_payments WHERE customer_id IS NOT NULL GROUP BY "
                                   u"customer_id"_s);
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.first().optionalText(u"detail"_s).value_or(QString()).contains(
        u"COVERING INDEX debt_payments_customer_id"_s));
}

// Barcodes an older import stored with Arabic-Indic digits read in Latin digits after the
// upgrade, as a scanner types them. One whose Latin form another product held already keeps
// its text beside that product; a Latin barcode, an empty one and every other column stay.
TEST_F(OperationalUpgrade, ArabicIndicBarcodesBecomeLatinOnceAndATwinKeepsBoth) {
    prepareOperationalDatabase(*db);
    const struct {
        const char* id;
        QString stored;
        QString upgraded;
    } cases[] = {
        {"p-1", u"٦٢٨١٠٠٠٠٠١"_s, u"6281000001"_s},
        {"p-2", u"۶۲۸۱۰۰۰۰۰۲"_s, u"6281000002"_s},           // the Persian forms
        {"p-3", u"SKU-٤٢٫٥"_s, u"SKU-42.5"_s},               // letters and the decimal mark
        {"p-4", u"6281000004"_s, u"6281000004"_s},
        {"p-5", u"٦٢٨١٠٠٠٠٠٤"_s, u"٦٢٨١٠٠٠٠٠٤"_s},           // p-4's twin from a later import
        {"p-6", u"١٢٣"_s, u"123"_s},                          // two stored forms of one code
        {"p-7", u"۱۲۳"_s, u"123"_s},
        {"p-8", QString(), QString()},
    };
    for (const auto& c : cases) {
        db->execute(u"INSERT INTO products (id, sku, barcode, name_ar, name_en, category_id, "
                    u"unit_name_ar, unit_name_en, price, cost, stock) VALUES "
                    u"(?, ?, ?, 'شاي', 'Tea', 'drinks', 'حبة', 'Piece', 250, 200, 7)"_s,
                    {QString::fromLatin1(c.id), u"IMP-%1"_s.arg(QString::fromLatin1(c.id)),
                     c.stored});
    }
    db->setUserVersion(12);
    const auto others = [&] {
        return rows(u"SELECT id, sku, name_ar, name_en, category_id, unit_name_ar, "
                    u"unit_name_en, price, cost, stock, min_stock, is_active FROM products "
                    u"ORDER BY id"_s);
    };
    const QList<DbRow> before = others();

    prepareOperationalDatabase(*db);

    EXPECT_EQ(db->userVersion(), kOperationalSchemaVersion);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(db->query(u"SELECT barcode FROM products WHERE id = ?"_s,
                            {QString::fromLatin1(c.id)})
                      .value(0)
                      .optionalText(u"barcode"_s),
                  c.upgraded);
    }
    EXPECT_EQ(others(), before);

    // Once: a later open leaves what is stored as it is.
    db->execute(u"UPDATE products SET barcode = '٩٩' WHERE id = 'p-8'"_s);
    prepareOperationalDatabase(*db);
    EXPECT_EQ(rows(u"SELECT barcode FROM products WHERE id = 'p-8'"_s).value(0).optionalText(
                  u"barcode"_s),
              u"٩٩"_s);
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
