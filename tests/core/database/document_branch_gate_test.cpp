#include "local_database_fixture.h"

#include "core/database/database_error.h"
#include "core/database/document_branch_gate.h"

#include <QFile>
#include <QSet>

#include <sqlite3.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Tables with a branch column that hold no document written here: records of the server or of
// the user, and rows the store derives from documents by itself.
const QSet<QString> kNotDocuments = {u"customers"_s, u"accounts"_s, u"audit_entries"_s,
                                     u"journal_lines"_s, u"branch_document_counts"_s};

// A store that lists the branch "b-1" only, as the program opens it.
class DocumentBranchGate : public LocalDatabaseTest {
protected:
    std::unique_ptr<LocalDatabaseService> store;
    std::shared_ptr<SqliteDatabase> sql;

    void SetUp() override {
        open();
        sql->execute(u"INSERT INTO branches (id, name) VALUES ('b-1', 'فرع السوق')"_s);
    }
    void open() {
        sql.reset();
        store.reset();
        store = openStore();
        store->saveAuthSession(storeSession(u"s-1"_s));
        sql = store->operationalDatabase();
        ASSERT_NE(sql, nullptr);
    }

    struct BranchColumn {
        QString table;
        QString column;
    };
    // Every column named *branch_id of a document table.
    QList<BranchColumn> documentBranchColumns() {
        QList<BranchColumn> columns;
        for (const DbRow& row : sql->query(
                 u"SELECT m.name AS t, p.name AS c FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                 "WHERE m.type = 'table' AND p.name LIKE '%branch_id' ORDER BY 1, 2"_s)) {
            const QString table = row.requiredText(u"t"_s);
            if (!kNotDocuments.contains(table)) columns.append({table, row.requiredText(u"c"_s)});
        }
        return columns;
    }

    // Inserts a row whose branch column names `branchId`; every other column that must hold a
    // value gets one of its type, every other branch column "b-1".
    void insertOn(const BranchColumn& target, const QString& id, const QString& branchId) {
        QStringList names;
        QList<SqlValue> values;
        for (const DbRow& column :
             sql->query(u"SELECT name, type, \"notnull\" AS required, pk FROM pragma_table_info(?)"_s,
                        {target.table})) {
            const QString name = column.requiredText(u"name"_s);
            const QString type = column.requiredText(u"type"_s).toUpper();
            SqlValue value;
            if (name == target.column) {
                value = branchId;
            } else if (name.endsWith(u"branch_id"_s)) {
                value = u"b-1"_s;
            } else if (name == u"id"_s || name == u"product_id"_s) {
                value = id;
            } else if (column.requiredInt(u"required"_s) == 0) {
                continue;
            } else if (type.contains(u"INT"_s)) {
                value = std::int64_t{1};
            } else if (type.contains(u"REAL"_s)) {
                value = 1.0;
            } else {
                value = u"{}"_s;
            }
            names << quotedIdentifier(name);
            values << value;
        }
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i) marks << u"?"_s;
        sql->execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quotedIdentifier(target.table),
                                                             names.join(u", "_s), marks.join(u", "_s)),
                     values);
    }

    qint64 rowsOn(const BranchColumn& target, const QString& branchId) {
        return sql->queryFirst(u"SELECT count(*) AS n FROM %1 WHERE %2 = ?"_s.arg(target.table, target.column),
                               {branchId})
            ->requiredInt(u"n"_s);
    }
};

TEST_F(DocumentBranchGate, EveryDocumentTableRefusesARowOnABranchTheStoreDoesNotList) {
    const QList<BranchColumn> columns = documentBranchColumns();
    // The tables the shop's screens write documents to, at least.
    QStringList tables;
    for (const BranchColumn& c : columns) tables << c.table;
    for (const char* table : {"sales", "purchases", "vouchers", "journal_entries", "inventory_transfers",
                              "stock_movements", "branch_stock", "manual_income_entries",
                              "quick_deliveries", "work_shifts", "debt_payments", "shortage_entries"}) {
        EXPECT_TRUE(tables.contains(QString::fromLatin1(table))) << table;
    }
    int n = 0;
    for (const BranchColumn& column : columns) {
        SCOPED_TRACE((column.table + u'.' + column.column).toStdString());
        const QString id = u"doc-%1"_s.arg(++n);
        const qint64 onOne = rowsOn(column, u"b-1"_s);
        EXPECT_THROW(insertOn(column, id, u"b-2"_s), UnlistedBranchError);
        EXPECT_EQ(rowsOn(column, u"b-2"_s), 0);
        // Within a transaction the refusal undoes the document's other rows too.
        EXPECT_THROW(store->runInOperationalTransaction([&](SqliteDatabase&) {
            insertOn(column, id + u"-first"_s, u"b-1"_s);
            insertOn(column, id + u"-second"_s, u"b-2"_s);
        }),
                     UnlistedBranchError);
        EXPECT_EQ(rowsOn(column, u"b-1"_s), onOne);
        EXPECT_NO_THROW(insertOn(column, id, u"b-1"_s));
        EXPECT_EQ(rowsOn(column, u"b-1"_s), onOne + 1);
    }
}

// The gate is each connection's own: the shop's file holds none of it, so that another build or
// a tool that opens the file writes there as before, and a file an earlier build wrote its gate
// into loses it at the next open.
TEST_F(DocumentBranchGate, TheGateLivesOnTheProgramsConnectionsNotInTheFile) {
    const BranchColumn sales{u"sales"_s, u"branch_id"_s};
    const BranchColumn stock{u"branch_stock"_s, u"branch_id"_s};
    const auto gateTriggers = [&](const QString& schema) {
        return sql->queryFirst(u"SELECT count(*) AS n FROM %1 WHERE type = 'trigger' "
                               "AND (name GLOB '*_listed_in' OR name GLOB '*_listed_moved')"_s.arg(schema))
            ->requiredInt(u"n"_s);
    };
    EXPECT_EQ(gateTriggers(u"sqlite_temp_master"_s), 2 * qint64(documentBranchColumns().size()));
    EXPECT_EQ(gateTriggers(u"sqlite_master"_s), 0);

    // As an earlier build left the file: its gate stored there, asking for the program's function.
    const QString path = sql->path();
    sql.reset();
    store.reset();
    {
        const std::unique_ptr<SqliteDatabase> older = SqliteDatabase::open(path);
        older->exec(u"CREATE TRIGGER sales_branch_id_listed_in BEFORE INSERT ON sales "
                    "WHEN document_branch_gated() BEGIN SELECT RAISE(ABORT, 'gated'); END;"_s);
    }
    open();
    EXPECT_EQ(gateTriggers(u"sqlite_master"_s), 0);
    EXPECT_THROW(insertOn(sales, u"sale-1"_s, u"b-2"_s), UnlistedBranchError);
    insertOn(stock, u"p-1"_s, u"b-1"_s);
    EXPECT_THROW(sql->execute(u"UPDATE branch_stock SET branch_id = 'b-2'"_s), UnlistedBranchError);

    // A connection that is not the program's, without its function, writes as it always did.
    sqlite3* tool = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &tool, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(tool,
                                "INSERT INTO sales (id, number, created_at, branch_id, data) VALUES "
                                "('sale-2', 'SAL-2', '2026-04-18T09:00:00.000', 'b-9', '{}')",
                                nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close_v2(tool);
    EXPECT_EQ(rowsOn(sales, u"b-9"_s), 1);
}

TEST_F(DocumentBranchGate, AStoredDocumentKeepsItsBranchButNothingMovesOntoAnUnlistedOne) {
    sql->execute(u"INSERT INTO branches (id, name) VALUES ('b-2', 'فرع الجامعة')"_s);
    const BranchColumn shifts{u"work_shifts"_s, u"branch_id"_s};
    insertOn(shifts, u"shift-1"_s, u"b-2"_s);
    insertOn(shifts, u"shift-2"_s, u"b-1"_s);
    insertOn({u"branch_stock"_s, u"branch_id"_s}, u"p-1"_s, u"b-2"_s);
    sql->execute(u"DELETE FROM branches WHERE id = 'b-2'"_s);

    // The shift opened on "b-2" is closed there; written again whole, it keeps its branch.
    EXPECT_NO_THROW(sql->execute(u"UPDATE work_shifts SET data = '{\"closed\":1}' WHERE id = 'shift-1'"_s));
    EXPECT_NO_THROW(sql->execute(u"INSERT OR REPLACE INTO work_shifts SELECT * FROM work_shifts WHERE id = 'shift-1'"_s));
    // Moved, or a new quantity there, is refused.
    EXPECT_THROW(sql->execute(u"UPDATE work_shifts SET branch_id = 'b-2' WHERE id = 'shift-2'"_s),
                 UnlistedBranchError);
    EXPECT_THROW(sql->execute(u"UPDATE branch_stock SET quantity = 7 WHERE branch_id = 'b-2'"_s),
                 UnlistedBranchError);
    EXPECT_EQ(sql->queryFirst(u"SELECT branch_id FROM work_shifts WHERE id = 'shift-2'"_s)
                  ->requiredText(u"branch_id"_s),
              u"b-1"_s);
}

TEST_F(DocumentBranchGate, ADownloadWritesTheServersRecordsWhateverBranchTheyName) {
    const BranchColumn payments{u"debt_payments"_s, u"branch_id"_s};
    {
        const DownloadWrites download(sql.get());
        EXPECT_NO_THROW(insertOn(payments, u"pay-1"_s, u"b-2"_s));
        {
            const DownloadWrites nested(sql.get());
        }
        EXPECT_NO_THROW(insertOn(payments, u"pay-2"_s, u"b-2"_s));
    }
    EXPECT_EQ(rowsOn(payments, u"b-2"_s), 2);
    // Once it ended, the gate stands again; another connection was never let through.
    EXPECT_THROW(insertOn(payments, u"pay-3"_s, u"b-2"_s), UnlistedBranchError);
    const std::unique_ptr<SqliteDatabase> other = SqliteDatabase::open(sql->path());
    keepDocumentBranchGate(*other);
    const DownloadWrites download(sql.get());
    EXPECT_THROW(other->execute(u"UPDATE debt_payments SET branch_id = 'b-3' WHERE id = 'pay-1'"_s),
                 UnlistedBranchError);
}

TEST_F(DocumentBranchGate, AStoreThatListsNoBranchTakesTheMainBranchOnly) {
    sql->execute(u"DELETE FROM branches"_s);
    const BranchColumn sales{u"sales"_s, u"branch_id"_s};
    EXPECT_NO_THROW(insertOn(sales, u"sale-1"_s, u"branch-main"_s));
    EXPECT_THROW(insertOn(sales, u"sale-2"_s, u"b-1"_s), UnlistedBranchError);
    // A document that names no branch is no branch's.
    EXPECT_NO_THROW(sql->execute(u"UPDATE sales SET branch_id = NULL WHERE id = 'sale-1'"_s));
}

}  // namespace
}  // namespace dovrel::test
