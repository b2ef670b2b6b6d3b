#include "core/database/operational_schema.h"

#include "core/database/database_error.h"
#include "core/database/database_log.h"
#include "core/database/document_branch_gate.h"
#include "core/database/schema_version.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/platform/platform_services.h"
#include "core/utils/date_time.h"
#include "core/utils/number_text.h"

#include <QSet>

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace dovrel {

const QStringList& operationalTableList() {
    static const QStringList tables = {
        QStringLiteral("branches"),        QStringLiteral("categories"),
        QStringLiteral("products"),        QStringLiteral("customers"),
        QStringLiteral("payment_methods"), QStringLiteral("settings_pos"),
        QStringLiteral("sync_state"),      QStringLiteral("offline_sales_queue"),
        QStringLiteral("offline_events"),  QStringLiteral("printer_settings"),
    };
    return tables;
}

void createOperationalSchema(SqliteDatabase& db) {
    db.exec(QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS branches (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  code TEXT,
  phone TEXT,
  address TEXT,
  manager_name TEXT,
  notes TEXT,
  is_active INTEGER NOT NULL DEFAULT 1,
  is_primary INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS categories (
  id TEXT PRIMARY KEY,
  name_ar TEXT NOT NULL,
  name_en TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS products (
  id TEXT PRIMARY KEY,
  sku TEXT NOT NULL,
  barcode TEXT NOT NULL,
  name_ar TEXT NOT NULL,
  name_en TEXT NOT NULL,
  category_id TEXT NOT NULL,
  unit_name_ar TEXT NOT NULL,
  unit_name_en TEXT NOT NULL,
  price REAL NOT NULL,
  cost REAL NOT NULL,
  stock INTEGER NOT NULL,
  min_stock INTEGER NOT NULL DEFAULT 5,
  image_path TEXT,
  notes TEXT,
  is_active INTEGER NOT NULL DEFAULT 1,
  is_new INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS customers (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  phone TEXT NOT NULL,
  type TEXT NOT NULL,
  balance REAL NOT NULL,
  whatsapp TEXT,
  address TEXT,
  notes TEXT,
  branch_id TEXT,
  last_transaction_at TEXT,
  is_active INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS payment_methods (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  is_cash INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS settings_pos (
  key TEXT PRIMARY KEY,
  value TEXT
);
CREATE TABLE IF NOT EXISTS sync_state (
  key TEXT PRIMARY KEY,
  value TEXT
);
CREATE TABLE IF NOT EXISTS offline_sales_queue (
  id TEXT PRIMARY KEY,
  operation_type TEXT NOT NULL,
  reference_id TEXT NOT NULL,
  document_number TEXT NOT NULL,
  payload TEXT NOT NULL,
  status TEXT NOT NULL,
  retry_count INTEGER NOT NULL DEFAULT 0,
  error_message TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS offline_events (
  id TEXT PRIMARY KEY,
  type TEXT NOT NULL,
  payload TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS printer_settings (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  main_printer_name TEXT NOT NULL,
  main_printer_url TEXT NOT NULL,
  kitchen_printer_name TEXT NOT NULL,
  kitchen_printer_url TEXT NOT NULL,
  label_printer_name TEXT NOT NULL DEFAULT '',
  label_printer_url TEXT NOT NULL DEFAULT '',
  paper_size TEXT NOT NULL,
  auto_print INTEGER NOT NULL DEFAULT 0,
  kitchen_print INTEGER NOT NULL DEFAULT 0,
  receipt_header TEXT NOT NULL,
  receipt_footer TEXT NOT NULL
);
)"));
}

// Each recorded document keeps its whole record as JSON in `data`; the other columns are the
// ones lists filter and sort on.
void upgradeOperationalToV3(SqliteDatabase& db) {
    db.exec(QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS sales (
  id TEXT PRIMARY KEY,
  number TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL,
  branch_id TEXT,
  customer_id TEXT,
  type TEXT,
  is_draft INTEGER NOT NULL DEFAULT 0,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS sales_created_at ON sales (created_at);
CREATE TABLE IF NOT EXISTS held_invoices (
  id TEXT PRIMARY KEY,
  created_at TEXT NOT NULL,
  branch_id TEXT,
  customer_id TEXT,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS held_invoices_created_at ON held_invoices (created_at);
CREATE TABLE IF NOT EXISTS journal_entries (
  id TEXT PRIMARY KEY,
  number TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL,
  branch_id TEXT,
  type TEXT,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS journal_entries_created_at ON journal_entries (created_at);
CREATE TABLE IF NOT EXISTS vouchers (
  id TEXT PRIMARY KEY,
  number TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL,
  branch_id TEXT,
  type TEXT,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS vouchers_created_at ON vouchers (created_at);
CREATE TABLE IF NOT EXISTS purchases (
  id TEXT PRIMARY KEY,
  number TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL,
  branch_id TEXT,
  supplier_id TEXT,
  is_draft INTEGER NOT NULL DEFAULT 0,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS purchases_created_at ON purchases (created_at);
CREATE TABLE IF NOT EXISTS inventory_transfers (
  id TEXT PRIMARY KEY,
  number TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL,
  from_branch_id TEXT,
  to_branch_id TEXT,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS inventory_transfers_created_at ON inventory_transfers (created_at);
CREATE TABLE IF NOT EXISTS stock_movements (
  id TEXT PRIMARY KEY,
  created_at TEXT NOT NULL,
  branch_id TEXT,
  product_id TEXT,
  type TEXT,
  data TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS branch_stock (
  branch_id TEXT NOT NULL,
  product_id TEXT NOT NULL,
  quantity INTEGER NOT NULL,
  PRIMARY KEY (branch_id, product_id)
);
CREATE TABLE IF NOT EXISTS manual_income_entries (
  id TEXT PRIMARY KEY,
  created_at TEXT NOT NULL,
  branch_id TEXT,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS manual_income_entries_created_at ON manual_income_entries (created_at);
CREATE TABLE IF NOT EXISTS accounts (
  id TEXT PRIMARY KEY,
  code TEXT NOT NULL DEFAULT '',
  type TEXT,
  parent_id TEXT,
  branch_id TEXT,
  position INTEGER NOT NULL DEFAULT 0,
  data TEXT NOT NULL
);
)"));
}

void createLocalRecordsAndQueueIndex(SqliteDatabase& db) {
    db.exec(QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS records_made_here (
  kind TEXT NOT NULL,
  id TEXT NOT NULL,
  PRIMARY KEY (kind, id)
);
)"));
    // The queue's status index until its jobs are kept apart from their payloads, which gives
    // it the index of the waiting jobs alone.
    if (db.columnsOf(QStringLiteral("offline_sales_queue")).contains(QStringLiteral("payload"))) {
        db.exec(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS offline_sales_queue_status ON offline_sales_queue "
            "(status);"));
    }
}

namespace {

// A list once kept as one settings_pos document and the table that holds its
// records now. A column takes the text under the element's key of the same
// name, NULL when it is not text.
struct RecordDocument {
    const char* key;
    const char* table;
    std::vector<std::pair<const char*, const char*>> columns;  // column, element key
    // An element key holding the record's time: a text that is no date (or none) reads as the
    // time of reading, so it is stored as the time of the move; a date is stored in the
    // column as local ISO text, which the periods compare.
    const char* timeKey = nullptr;
};

// The text a stored time is kept as, or none when the value is no date.
std::optional<QString> isoTimeOf(const nlohmann::ordered_json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::optional<TimePoint> time = parseIso(QString::fromStdString(value.get<std::string>()));
    if (!time) return std::nullopt;
    return toIsoLocal(*time);
}

const std::vector<RecordDocument>& recordDocuments() {
    static const std::vector<RecordDocument> documents = {
        {"audit_log_records",
         "audit_entries",
         {{"created_at", "created_at"},
          {"module", "module"},
          {"action", "action"},
          {"actor", "actor"},
          {"branch_id", "branch_id"}}},
        {"work_shifts_records",
         "work_shifts",
         {{"number", "shift_number"},
          {"opened_at", "opened_at"},
          {"status", "status"},
          {"user_id", "user_id"},
          {"branch_id", "branch_id"}}},
        {"customer_debt_payments_records",
         "debt_payments",
         {{"paid_at", "paid_at"}, {"customer_id", "customer_id"}, {"branch_id", "branch_id"}}},
        // The rest of a shortage row (quantity, search keys) is filled when the
        // store first reads it; a NULL quantity marks a row still to be read.
        {"shortage_entries_records",
         "shortage_entries",
         {{"entry_number", "entry_number"},
          {"created_at", "created_at"},
          {"status", "status"},
          {"branch_id", "branch_id"},
          {"supplier_id", "supplier_id"},
          {"product_id", "product_id"}}},
        // The amount is filled from the data once moved (addIncomeEntryColumns).
        {"quick_delivery_entries",
         "quick_deliveries",
         {{"created_at", "created_at"}, {"branch_id", "branch_id"}},
         "created_at"},
    };
    return documents;
}

// Kept once: a list the server sends again at every download is not kept again at every open.
void keepUnread(SqliteDatabase& db, const char* key, std::int64_t position, const QString& raw) {
    db.execute(QStringLiteral("INSERT INTO unread_records (kind, position, raw) SELECT ?1, ?2, ?3 "
                              "WHERE NOT EXISTS (SELECT 1 FROM unread_records WHERE kind = ?1 "
                              "AND position = ?2 AND raw = ?3)"),
               {QString::fromLatin1(key), position, raw});
}

// The document's elements become rows, the first (newest) with the highest seq
// after what the table holds. An element that is not an object, or a document
// that is not a list, is kept as text in unread_records.
void moveDocument(SqliteDatabase& db, const RecordDocument& document) {
    const auto stored =
        db.queryFirst(QStringLiteral("SELECT value FROM settings_pos WHERE key = ?"),
                      {QString::fromLatin1(document.key)});
    if (!stored) return;
    const std::optional<QString> text = stored->optionalText(QStringLiteral("value"));
    const auto list =
        nlohmann::ordered_json::parse(text.value_or(QString()).toStdString(), nullptr, false);
    if (text && !list.is_null() && !list.is_array()) {
        keepUnread(db, document.key, -1, *text);
    } else if (list.is_array()) {
        QStringList columns = {QStringLiteral("id"), QStringLiteral("seq"), QStringLiteral("data")};
        for (const auto& [column, key] : document.columns) columns << QString::fromLatin1(column);
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        const QString table = QString::fromLatin1(document.table);
        SqliteStatement insert = db.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        SqliteStatement taken =
            db.prepare(QStringLiteral("SELECT data FROM %1 WHERE id = ?").arg(table));
        // The stored data of a row the table holds under `id`, if it holds one.
        const auto held = [&taken](const QString& id) -> std::optional<SqlValue> {
            taken.bind(1, id);
            std::optional<SqlValue> data;
            if (taken.step()) data = taken.columnValue(0);
            taken.reset();
            return data;
        };
        QSet<QString> movedNow;
        const std::int64_t base = db.queryFirst(QStringLiteral("SELECT coalesce(max(seq), 0) AS "
                                                               "top FROM %1")
                                                    .arg(table))
                                      ->requiredInt(QStringLiteral("top"));
        const auto size = static_cast<std::int64_t>(list.size());
        std::optional<QString> movedAt;  // read from the clock when first needed
        for (std::int64_t i = 0; i < size; ++i) {
            nlohmann::ordered_json element = list[static_cast<std::size_t>(i)];
            if (!element.is_object()) {
                keepUnread(db, document.key, i, QString::fromStdString(element.dump()));
                continue;
            }
            std::optional<QString> time;
            if (document.timeKey) {
                const auto given = element.find(document.timeKey);
                time = given != element.end() ? isoTimeOf(*given) : std::nullopt;
                if (!time) {
                    if (!movedAt) movedAt = toIsoLocal(platform().clock->now());
                    time = movedAt;
                    element[document.timeKey] = movedAt->toStdString();
                }
            }
            const QString data = QString::fromStdString(element.dump());
            const auto id = element.find("id");
            QString rowId = id != element.end() && id->is_string()
                                ? QString::fromStdString(id->get<std::string>())
                                : QString();
            // A record the store holds already (the list written again by an older copy, or
            // sent again by the server) is kept as stored: moving it writes nothing new.
            if (!rowId.isEmpty() && !movedNow.contains(rowId) && held(rowId)) continue;
            // A record without an id of its own, or with one another record of this list
            // took, is stored under its place, unless an earlier open moved it there already.
            if (rowId.isEmpty() || movedNow.contains(rowId)) {
                rowId = QStringLiteral("%1#%2").arg(QString::fromLatin1(document.key)).arg(i);
                if (const std::optional<SqlValue> there = held(rowId)) {
                    if (*there != SqlValue(data)) {
                        qCWarning(logDatabase, "a record of %s is set aside: its place is taken",
                                  document.key);
                        keepUnread(db, document.key, i, data);
                    }
                    continue;
                }
            }
            QList<SqlValue> values = {rowId, base + size - i, data};
            for (const auto& [column, key] : document.columns) {
                if (document.timeKey && std::string_view(key) == document.timeKey) {
                    values << SqlValue(*time);
                    continue;
                }
                const auto value = element.find(key);
                values << (value != element.end() && value->is_string()
                               ? SqlValue(QString::fromStdString(value->get<std::string>()))
                               : SqlValue());
            }
            insert.bindAll(values);
            try {
                insert.run();
                movedNow.insert(rowId);
            } catch (const DatabaseError& e) {
                // A record the table refuses is set aside and the open goes on: only a fault
                // of the file itself stops it.
                if ((e.sqliteCode() & 0xff) != SQLITE_CONSTRAINT) throw;
                qCWarning(logDatabase, "a record of %s is set aside: %s", document.key, e.what());
                keepUnread(db, document.key, i, data);
            }
            insert.reset();
        }
    }
    db.execute(QStringLiteral("DELETE FROM settings_pos WHERE key = ?"),
               {QString::fromLatin1(document.key)});
}

}  // namespace

// The growing lists get tables of their own, and the recorded documents a
// column for the order they are listed in, so that a page or the next number is
// one indexed read.
void upgradeOperationalToV4(SqliteDatabase& db) {
    db.exec(QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS quick_deliveries (
  id TEXT PRIMARY KEY,
  seq INTEGER NOT NULL,
  created_at TEXT,
  branch_id TEXT,
  amount REAL,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS quick_deliveries_seq ON quick_deliveries (seq);
CREATE INDEX IF NOT EXISTS quick_deliveries_created_at ON quick_deliveries (created_at);
CREATE INDEX IF NOT EXISTS quick_deliveries_unfilled ON quick_deliveries (id) WHERE amount IS NULL;
CREATE TABLE IF NOT EXISTS audit_entries (
  id TEXT PRIMARY KEY,
  seq INTEGER NOT NULL,
  created_at TEXT,
  module TEXT,
  action TEXT,
  actor TEXT,
  branch_id TEXT,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS audit_entries_seq ON audit_entries (seq);
CREATE INDEX IF NOT EXISTS audit_entries_created_at ON audit_entries (created_at);
CREATE INDEX IF NOT EXISTS audit_entries_actor ON audit_entries (actor);
CREATE INDEX IF NOT EXISTS audit_entries_module ON audit_entries (module);
CREATE TABLE IF NOT EXISTS work_shifts (
  id TEXT PRIMARY KEY,
  seq INTEGER NOT NULL,
  number TEXT,
  opened_at TEXT,
  status TEXT,
  user_id TEXT,
  branch_id TEXT,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS work_shifts_seq ON work_shifts (seq);
CREATE TABLE IF NOT EXISTS debt_payments (
  id TEXT PRIMARY KEY,
  seq INTEGER NOT NULL,
  paid_at TEXT,
  customer_id TEXT,
  branch_id TEXT,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS debt_payments_paid_at ON debt_payments (paid_at);
CREATE INDEX IF NOT EXISTS debt_payments_customer_id ON debt_payments (customer_id);
CREATE TABLE IF NOT EXISTS shortage_entries (
  id TEXT PRIMARY KEY,
  seq INTEGER NOT NULL,
  entry_number TEXT,
  sequence INTEGER,
  created_at TEXT,
  status TEXT,
  branch_id TEXT,
  supplier_id TEXT,
  product_id TEXT,
  quantity INTEGER,
  number_key TEXT,
  item_key TEXT,
  supplier_key TEXT,
  data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS shortage_entries_seq ON shortage_entries (seq);
CREATE INDEX IF NOT EXISTS shortage_entries_created_at ON shortage_entries (created_at);
CREATE INDEX IF NOT EXISTS shortage_entries_sequence ON shortage_entries (sequence);
CREATE TABLE IF NOT EXISTS unread_records (
  kind TEXT NOT NULL,
  position INTEGER NOT NULL,
  raw TEXT NOT NULL
);
)"));
    const auto addColumn = [&](const QString& table, const QString& column, const QString& fill,
                               bool indexed = true) {
        if (!db.columnsOf(table).contains(column)) {
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0")
                        .arg(table, column));
            db.exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, column, fill));
        }
        if (indexed) {
            db.exec(
                QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2 ON %1 (%2)").arg(table, column));
        }
    };
    const QString jsonPosition = QStringLiteral(
        "CASE WHEN json_valid(data) THEN "
        "coalesce(CAST(json_extract(data, '$.position') AS "
        "INTEGER), 0) ELSE 0 END");
    addColumn(QStringLiteral("sales"), QStringLiteral("position"), jsonPosition);
    // Movements kept narrow are ordered by their rows' key (keepMovementsNarrow).
    if (db.columnsOf(QStringLiteral("stock_movements")).contains(QStringLiteral("data"))) {
        addColumn(QStringLiteral("stock_movements"), QStringLiteral("position"), jsonPosition);
    }
    // The sequence is the number's last part: JRN-20260418-0042 is 42. The journal's listing
    // index leads with it (addJournalListingColumns); it has no index of its own.
    addColumn(QStringLiteral("journal_entries"), QStringLiteral("sequence"),
              QStringLiteral("coalesce(CAST(substr(number, length(rtrim(number, "
                             "'0123456789')) + 1) AS INTEGER), 0)"),
              false);
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS sales_customer_id ON sales (customer_id);"));
    moveRecordDocuments(db);
}

void moveRecordDocuments(SqliteDatabase& db) {
    // What moves is held already: the branch gate lets it pass as it lets a download's records.
    const DownloadWrites held(&db);
    SqliteTransaction transaction(db);
    for (const RecordDocument& document : recordDocuments()) moveDocument(db, document);
    transaction.commit();
}

void mendQuickDeliveryTimes(SqliteDatabase& db) {
    SqliteTransaction transaction(db);
    QList<DbRow> mended;
    for (const DbRow& row :
         db.query(QStringLiteral("SELECT id, created_at FROM quick_deliveries"))) {
        const std::optional<QString> time = row.optionalText(QStringLiteral("created_at"));
        if (time && parseIso(*time)) continue;
        mended << row;
    }
    if (mended.isEmpty()) return;  // the transaction ends with nothing done
    const QString now = toIsoLocal(platform().clock->now());
    SqliteStatement update = db.prepare(QStringLiteral(
        "UPDATE quick_deliveries SET created_at = ?1, data = CASE WHEN json_valid(data) AND "
        "json_type(data) = 'object' THEN json_set(data, '$.created_at', ?1) ELSE data END "
        "WHERE id = ?2"));
    for (const DbRow& row : mended) {
        update.bindAll({now, row.requiredText(QStringLiteral("id"))});
        update.run();
        update.reset();
    }
    transaction.commit();
}

void createJournalLines(SqliteDatabase& db) {
    if (db.tableExists(QStringLiteral("journal_lines"))) return;
    SqliteTransaction transaction(db);
    // type is the entry's reference type (opening-balance entries stay out of balances);
    // sequence and line_no keep the posting order among lines of the same instant.
    db.exec(QStringLiteral(R"(
CREATE TABLE journal_lines (
  entry_id TEXT NOT NULL,
  line_no INTEGER NOT NULL,
  account_id TEXT NOT NULL,
  debit REAL NOT NULL,
  credit REAL NOT NULL,
  created_at TEXT NOT NULL,
  branch_id TEXT,
  type TEXT,
  sequence INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (entry_id, line_no)
);
CREATE INDEX journal_lines_account_date
  ON journal_lines (account_id, created_at, sequence, line_no);
)"));
    // Only entries whose every line reads as the program reads it (a number or date the JSON
    // leaves out is the column's); json_each never sees text that is not JSON.
    db.exec(QStringLiteral(R"(
INSERT INTO journal_lines
  (entry_id, line_no, account_id, debit, credit, created_at, branch_id, type, sequence)
SELECT e.id, l.key, json_extract(l.value, '$.account_id'), json_extract(l.value, '$.debit'),
       json_extract(l.value, '$.credit'), e.created_at, e.branch_id, e.type, e.sequence
FROM journal_entries e,
     json_each(CASE WHEN json_valid(e.data) THEN e.data ELSE '{}' END, '$.lines') l
WHERE json_valid(e.data)
  AND json_type(e.data, '$.lines') = 'array'
  AND coalesce(json_type(e.data, '$.number'), typeof(e.number)) = 'text'
  AND coalesce(json_type(e.data, '$.date'), typeof(e.created_at)) = 'text'
  AND json_type(e.data, '$.total_debit') IN ('integer', 'real')
  AND json_type(e.data, '$.total_credit') IN ('integer', 'real')
  AND NOT EXISTS (
    SELECT 1 FROM json_each(e.data, '$.lines') b
    WHERE b.type <> 'object'
       OR json_type(b.value, '$.account_id') IS NOT 'text'
       OR json_type(b.value, '$.debit') NOT IN ('integer', 'real')
       OR json_type(b.value, '$.credit') NOT IN ('integer', 'real'))
)"));
    transaction.commit();
}

namespace {

// A column added once; the rows already stored (those `where` picks) get `fill`.
void addFilledColumn(SqliteDatabase& db, const QString& table, const QString& column,
                     const QString& type, const QString& fill, const QString& where) {
    if (db.columnsOf(table).contains(column)) return;
    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type));
    db.exec(QStringLiteral("UPDATE %1 SET %2 = %3%4").arg(table, column, fill, where));
}

}  // namespace

// Purchases and transfers are listed and numbered by their sequence (purchase-7 is 7), and the
// purchases' total is summed for the screen; rows stored before the columns get them from
// their id and data.
void addDocumentSequences(SqliteDatabase& db) {
    const auto addColumn = [&](const QString& table, const QString& column, const QString& type,
                               const QString& fill) {
        addFilledColumn(db, table, column, type, fill, QString());
    };
    const QString idSequence = QStringLiteral(
        "CASE WHEN is_draft = 0 THEN CAST(substr(id, length(rtrim(id, '0123456789')) + 1) AS "
        "INTEGER) END");
    addColumn(QStringLiteral("purchases"), QStringLiteral("sequence"), QStringLiteral("INTEGER"),
              idSequence);
    addColumn(QStringLiteral("purchases"), QStringLiteral("total"),
              QStringLiteral("REAL NOT NULL DEFAULT 0"),
              QStringLiteral("CASE WHEN json_valid(data) THEN coalesce(json_extract(data, "
                             "'$.total'), 0) ELSE 0 END"));
    addColumn(QStringLiteral("inventory_transfers"), QStringLiteral("sequence"),
              QStringLiteral("INTEGER"),
              QStringLiteral("CAST(substr(id, length(rtrim(id, '0123456789')) + 1) AS INTEGER)"));
    db.exec(QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS purchases_sequence ON purchases (sequence);
CREATE INDEX IF NOT EXISTS purchases_supplier_id ON purchases (supplier_id);
CREATE INDEX IF NOT EXISTS inventory_transfers_sequence ON inventory_transfers (sequence);
)"));
}

// The figures the reports, the daily summary and the lists sum or search, as columns beside the
// JSON, so a period's sums are SQL over indexed rows. Rows stored before a column get it once
// from their data.
void addRecordFigureColumns(SqliteDatabase& db) {
    const auto addColumn = [&](const QString& table, const QString& column, const QString& type,
                               const QString& fill) {
        addFilledColumn(db, table, column, type, fill, QStringLiteral(" WHERE json_valid(data)"));
    };
    const auto number = [](const char* path) {
        return QStringLiteral("coalesce(CAST(json_extract(data, '%1') AS REAL), 0)")
            .arg(QString::fromLatin1(path));
    };
    const auto text = [](const char* path) {
        return QStringLiteral("json_extract(data, '%1')").arg(QString::fromLatin1(path));
    };
    const QString sales = QStringLiteral("sales");
    const QString real = QStringLiteral("REAL NOT NULL DEFAULT 0");
    const QString textColumn = QStringLiteral("TEXT");
    SqliteTransaction transaction(db);
    addColumn(sales, QStringLiteral("subtotal"), real, number("$.subtotal"));
    addColumn(sales, QStringLiteral("discount"), real, number("$.discount"));
    addColumn(sales, QStringLiteral("tax"), real, number("$.tax"));
    addColumn(sales, QStringLiteral("total"), real, number("$.total"));
    addColumn(sales, QStringLiteral("paid_amount"), real, number("$.paid_amount"));
    addColumn(sales, QStringLiteral("lines_gross"), real,
              QStringLiteral("coalesce((SELECT sum(CAST(json_extract(value, '$.unit_price') "
                             "AS REAL) * CAST(json_extract(value, '$.quantity') AS REAL)) "
                             "FROM json_each(data, '$.items') WHERE type = 'object'), 0)"));
    addColumn(sales, QStringLiteral("due_date"), textColumn, text("$.due_date"));
    addColumn(sales, QStringLiteral("customer_name"), textColumn, text("$.customer_name"));
    addColumn(sales, QStringLiteral("payment_method_name"), textColumn,
              text("$.payment_method_name"));
    const QString vouchers = QStringLiteral("vouchers");
    addColumn(vouchers, QStringLiteral("total_amount"), real, number("$.total_amount"));
    addColumn(vouchers, QStringLiteral("description"), textColumn, text("$.description"));
    addColumn(vouchers, QStringLiteral("party_name"), textColumn, text("$.party_name"));
    db.exec(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS vouchers_type_created_at ON vouchers (type, created_at);"));
    transaction.commit();
}

void addIncomeEntryColumns(SqliteDatabase& db) {
    SqliteTransaction transaction(db);
    if (!db.columnsOf(QStringLiteral("manual_income_entries")).contains(QStringLiteral("amount"))) {
        db.exec(QStringLiteral(
            "ALTER TABLE manual_income_entries ADD COLUMN amount REAL NOT NULL DEFAULT 0;"
            "UPDATE manual_income_entries SET amount = "
            "coalesce(CAST(json_extract(data, '$.amount') AS REAL), 0) WHERE json_valid(data);"));
    }
    // Only rows moved from the old document lack their amount; the partial index finds them.
    db.exec(QStringLiteral(
        "UPDATE quick_deliveries SET amount = CASE WHEN json_valid(data) THEN "
        "coalesce(CAST(json_extract(data, '$.amount') AS REAL), 0) ELSE 0 END "
        "WHERE amount IS NULL"));
    transaction.commit();
}

void addReportColumns(SqliteDatabase& db) {
    const auto addColumn = [&](const QString& column, const QString& type, const QString& fill) {
        addFilledColumn(db, QStringLiteral("purchases"), column, type, fill,
                        QStringLiteral(" WHERE json_valid(data)"));
    };
    SqliteTransaction transaction(db);
    addColumn(QStringLiteral("supplier_name"), QStringLiteral("TEXT"),
              QStringLiteral("json_extract(data, '$.supplier_name')"));
    addColumn(QStringLiteral("subtotal"), QStringLiteral("REAL NOT NULL DEFAULT 0"),
              QStringLiteral("coalesce(CAST(json_extract(data, '$.subtotal') AS REAL), 0)"));
    addColumn(QStringLiteral("quantity"), QStringLiteral("INTEGER NOT NULL DEFAULT 0"),
              QStringLiteral("coalesce((SELECT sum(CAST(json_extract(value, '$.quantity') AS "
                             "INTEGER)) FROM json_each(data, '$.items') WHERE type = 'object'), "
                             "0)"));
    addColumn(QStringLiteral("item_names"), QStringLiteral("TEXT NOT NULL DEFAULT ''"),
              QStringLiteral("coalesce((SELECT group_concat(lower(coalesce(json_extract(value, "
                             "'$.product_name'), '')), char(10)) FROM json_each(data, '$.items') "
                             "WHERE type = 'object'), '')"));
    db.exec(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS stock_movements_product_branch ON stock_movements "
        "(product_id, branch_id);"
        "CREATE INDEX IF NOT EXISTS purchases_branch_created_at ON purchases "
        "(branch_id, created_at);"));
    transaction.commit();
}

void createListFilterIndexes(SqliteDatabase& db) {
    db.exec(QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS vouchers_type ON vouchers (type);
CREATE INDEX IF NOT EXISTS vouchers_branch_id ON vouchers (branch_id);
CREATE INDEX IF NOT EXISTS work_shifts_status ON work_shifts (status);
CREATE INDEX IF NOT EXISTS work_shifts_user_id ON work_shifts (user_id);
CREATE INDEX IF NOT EXISTS work_shifts_branch_id ON work_shifts (branch_id);
CREATE INDEX IF NOT EXISTS work_shifts_number ON work_shifts (number);
)"));
}

// The sales' created_at and customer indexes carry the columns the reports, the daily summary
// and the invoice lists filter, search and sum, so a year's figures read the indexes and never
// the rows with their JSON; the branch and date index goes, the created_at one holds the
// branch. Movements lose the indexes nothing reads (by time; by product alone, which the
// product and branch index leads): each was a page every sale writes. A sale the server has
// confirmed keeps no second copy in its queued job: the job is written again at the end of the
// table without it, since a row that only shrinks where it is keeps its page, which only ever
// holds a couple of such rows.
void upgradeOperationalToV7(SqliteDatabase& db) {
    db.exec(QStringLiteral(R"(
DROP INDEX IF EXISTS stock_movements_created_at;
DROP INDEX IF EXISTS stock_movements_product_id;
DROP INDEX IF EXISTS sales_branch_created_at;
DROP INDEX IF EXISTS sales_created_at;
CREATE INDEX sales_created_at ON sales
  (created_at, is_draft, branch_id, customer_id, type, subtotal, discount, tax, total,
   paid_amount, lines_gross, number, customer_name, payment_method_name);
DROP INDEX IF EXISTS sales_customer_id;
CREATE INDEX sales_customer_id ON sales
  (customer_id, is_draft, created_at, branch_id, total, paid_amount, due_date, number,
   customer_name);
CREATE TRIGGER IF NOT EXISTS offline_sales_queue_confirmed
  AFTER UPDATE OF status ON offline_sales_queue
  WHEN NEW.status = 'synced' AND NEW.payload <> '{}'
BEGIN
  DELETE FROM offline_sales_queue WHERE rowid = NEW.rowid;
  INSERT INTO offline_sales_queue (id, operation_type, reference_id, document_number, payload,
    status, retry_count, error_message, created_at, updated_at)
  VALUES (NEW.id, NEW.operation_type, NEW.reference_id, NEW.document_number, '{}', NEW.status,
    NEW.retry_count, NEW.error_message, NEW.created_at, NEW.updated_at);
END;
)"));
}

void addJournalListingColumns(SqliteDatabase& db) {
    if (!db.columnsOf(QStringLiteral("journal_entries")).contains(QStringLiteral("search_text"))) {
        // The description is read as the list read it from the JSON; an entry that cannot be
        // read is found by its number alone, and its totals are those of its lines (none).
        db.exec(QStringLiteral(R"(
ALTER TABLE journal_entries ADD COLUMN search_text TEXT NOT NULL DEFAULT '';
ALTER TABLE journal_entries ADD COLUMN total_debit REAL NOT NULL DEFAULT 0;
ALTER TABLE journal_entries ADD COLUMN total_credit REAL NOT NULL DEFAULT 0;
UPDATE journal_entries SET
  search_text = lower(number) || char(10) || lower(coalesce(CASE WHEN json_valid(data)
                THEN json_extract(data, '$.description') END, '')),
  total_debit = (SELECT total(debit) FROM journal_lines WHERE entry_id = journal_entries.id),
  total_credit = (SELECT total(credit) FROM journal_lines WHERE entry_id = journal_entries.id);
)"));
    }
    db.exec(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS journal_entries_listing ON journal_entries "
        "(sequence, search_text, total_debit, total_credit, branch_id, type)"));
}

namespace {

// Each step runs once, in its own transaction with its version's mark, on a store below its
// version; it may rely on every table and column that each open makes sure of.
void upgradeOnce(SqliteDatabase& db, int version, void (*step)(SqliteDatabase&)) {
    SqliteTransaction transaction(db);
    if (db.userVersion() >= version) return;
    step(db);
    db.setUserVersion(version);
    transaction.commit();
}

}  // namespace

namespace {

// A table whose rows a branch's count follows: `kind` and `counted` are written over the row
// as %1 (NEW or OLD).
struct CountedTable {
    const char* table;
    const char* kind;
    const char* counted;
    const char* movedBy;  // the columns whose change moves a row between counts
};

}  // namespace

void keepBranchDocumentCounts(SqliteDatabase& db) {
    const bool created = !db.tableExists(QStringLiteral("branch_document_counts"));
    db.exec(QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS branch_document_counts (
  branch_id TEXT NOT NULL,
  kind TEXT NOT NULL,
  n INTEGER NOT NULL,
  PRIMARY KEY (branch_id, kind)
) WITHOUT ROWID;
)"));
    const CountedTable tables[] = {
        {"sales", "CASE WHEN %1.is_draft = 0 THEN 'sale' ELSE 'held' END",
         "%1.branch_id IS NOT NULL", "branch_id, is_draft"},
        {"purchases", "'purchase'", "%1.branch_id IS NOT NULL AND %1.is_draft = 0",
         "branch_id, is_draft"},
        {"held_invoices", "'held'", "%1.branch_id IS NOT NULL", "branch_id"},
    };
    for (const CountedTable& t : tables) {
        const auto over = [](const char* text, const char* row) {
            return QString::fromLatin1(text).replace(QLatin1String("%1"), QLatin1String(row));
        };
        const QString add =
            QStringLiteral("INSERT INTO branch_document_counts (branch_id, kind, n) SELECT "
                           "NEW.branch_id, %1, 1 WHERE %2 ON CONFLICT (branch_id, kind) DO "
                           "UPDATE SET n = n + 1;")
                .arg(over(t.kind, "NEW"), over(t.counted, "NEW"));
        const QString remove =
            QStringLiteral("UPDATE branch_document_counts SET n = n - 1 WHERE %1 AND branch_id = "
                           "OLD.branch_id AND kind = %2;")
                .arg(over(t.counted, "OLD"), over(t.kind, "OLD"));
        const QString table = QString::fromLatin1(t.table);
        db.exec(QStringLiteral(
                    "CREATE TRIGGER IF NOT EXISTS %1_counted_in AFTER INSERT ON %1 BEGIN %2 END;"
                    "CREATE TRIGGER IF NOT EXISTS %1_counted_out AFTER DELETE ON %1 BEGIN %3 END;"
                    "CREATE TRIGGER IF NOT EXISTS %1_counted_moved AFTER UPDATE OF %4 ON %1 "
                    "BEGIN %3 %2 END;")
                    .arg(table, add, remove, QString::fromLatin1(t.movedBy)));
    }
    if (!created) return;
    db.exec(QStringLiteral(R"(
INSERT INTO branch_document_counts (branch_id, kind, n)
SELECT branch_id, kind, count(*) FROM (
  SELECT branch_id, CASE WHEN is_draft = 0 THEN 'sale' ELSE 'held' END AS kind FROM sales
  WHERE branch_id IS NOT NULL
  UNION ALL SELECT branch_id, 'purchase' FROM purchases
  WHERE branch_id IS NOT NULL AND is_draft = 0
  UNION ALL SELECT branch_id, 'held' FROM held_invoices WHERE branch_id IS NOT NULL)
GROUP BY branch_id, kind;
)"));
}

void upgradeOperationalToV8(SqliteDatabase& db) {
    addJournalListingColumns(db);
    keepBranchDocumentCounts(db);
}

// Debt payments keep their amount beside the JSON, read as the customer debts report read it
// from the JSON, and the customer index carries it with the report's filters, so the report
// sums a customer's payments from the index. Triggers keep it in step on every write, whatever
// writes the row; rows stored before get it here.
void keepDebtPaymentAmounts(SqliteDatabase& db) {
    if (!db.columnsOf(QStringLiteral("debt_payments")).contains(QStringLiteral("amount"))) {
        db.exec(QStringLiteral("ALTER TABLE debt_payments ADD COLUMN amount REAL"));
    }
    const QString amount = QStringLiteral(
        "CASE WHEN json_valid(%1data) THEN CAST(json_extract(%1data, '$.amount') AS REAL) END");
    db.exec(QStringLiteral(R"(
CREATE TRIGGER IF NOT EXISTS debt_payments_amount_in AFTER INSERT ON debt_payments BEGIN
  UPDATE debt_payments SET amount = %1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER IF NOT EXISTS debt_payments_amount_changed AFTER UPDATE OF data ON debt_payments
BEGIN
  UPDATE debt_payments SET amount = %1 WHERE rowid = NEW.rowid;
END;
UPDATE debt_payments SET amount = %2;
DROP INDEX IF EXISTS debt_payments_customer_id;
CREATE INDEX debt_payments_customer_id
  ON debt_payments (customer_id, paid_at, branch_id, amount);
)")
                .arg(amount.arg(QStringLiteral("NEW.")), amount.arg(QString())));
}

void keepQueuedSalesApart(SqliteDatabase& db) {
    if (!db.columnsOf(QStringLiteral("offline_sales_queue")).contains(QStringLiteral("payload"))) {
        return;
    }
    db.exec(QStringLiteral(R"(
CREATE TABLE offline_sale_payloads (
  job_id TEXT PRIMARY KEY,
  payload TEXT NOT NULL
);
INSERT INTO offline_sale_payloads (job_id, payload)
  SELECT id, payload FROM offline_sales_queue WHERE status <> 'synced' OR payload <> '{}'
  ORDER BY rowid;
CREATE TABLE offline_sales_queue_jobs (
  id TEXT PRIMARY KEY,
  operation_type TEXT NOT NULL,
  reference_id TEXT NOT NULL,
  document_number TEXT NOT NULL,
  status TEXT NOT NULL,
  retry_count INTEGER NOT NULL DEFAULT 0,
  error_message TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
INSERT INTO offline_sales_queue_jobs (id, operation_type, reference_id, document_number, status,
  retry_count, error_message, created_at, updated_at)
  SELECT id, operation_type, reference_id, document_number, status, retry_count, error_message,
    created_at, updated_at FROM offline_sales_queue ORDER BY rowid;
DROP TABLE offline_sales_queue;
ALTER TABLE offline_sales_queue_jobs RENAME TO offline_sales_queue;
CREATE INDEX offline_sales_queue_waiting ON offline_sales_queue (created_at)
  WHERE status < 'synced' OR status > 'synced';
CREATE TRIGGER offline_sales_queue_confirmed
  AFTER UPDATE OF status ON offline_sales_queue WHEN NEW.status = 'synced'
BEGIN
  DELETE FROM offline_sale_payloads WHERE job_id = NEW.id;
END;
)"));
}

// The list's order (position, then rowid, both descending) becomes the rows' key: each row
// keeps its position unless an earlier one in that order holds it or a higher one, and then
// takes the next free one above. The product and branch are taken from the JSON, which was
// what the list read; a JSON that cannot be read that way is kept as text in unread_records,
// its row with the columns it had.
void keepMovementsNarrow(SqliteDatabase& db) {
    if (!db.columnsOf(QStringLiteral("stock_movements")).contains(QStringLiteral("data"))) return;
    db.exec(QStringLiteral(R"(
CREATE TEMP TABLE movement_rows AS
SELECT rowid AS old, position,
  CASE WHEN NOT json_valid(data) THEN 0 WHEN json_type(data) IS NOT 'object' THEN 0
       ELSE coalesce(json_type(data, '$.id') = 'text' AND json_type(data, '$.productId') = 'text'
                     AND json_type(data, '$.branchId') = 'text', 0) END AS readable
FROM stock_movements;
INSERT INTO unread_records (kind, position, raw)
  SELECT 'stock_movements', m.position, m.data FROM stock_movements m
  JOIN temp.movement_rows r ON r.old = m.rowid WHERE NOT r.readable ORDER BY m.rowid;
CREATE TABLE stock_movements_narrow (
  position INTEGER PRIMARY KEY,
  id TEXT UNIQUE,
  product_id TEXT,
  branch_id TEXT,
  type TEXT
);
WITH ordered AS (
  SELECT old, readable, row_number() OVER (ORDER BY position, old) AS n,
         position - row_number() OVER (ORDER BY position, old) AS gap
  FROM temp.movement_rows),
placed AS (
  SELECT old, readable, n + max(gap) OVER (ORDER BY n) AS position FROM ordered)
INSERT INTO stock_movements_narrow (position, id, product_id, branch_id, type)
SELECT p.position, m.id,
  CASE WHEN p.readable THEN json_extract(m.data, '$.productId') ELSE m.product_id END,
  CASE WHEN p.readable THEN json_extract(m.data, '$.branchId') ELSE m.branch_id END,
  m.type
FROM placed p JOIN stock_movements m ON m.rowid = p.old ORDER BY p.position;
DROP TABLE temp.movement_rows;
DROP TABLE stock_movements;
ALTER TABLE stock_movements_narrow RENAME TO stock_movements;
CREATE INDEX stock_movements_product_branch ON stock_movements (product_id, branch_id);
)"));
}

void upgradeOperationalToV11(SqliteDatabase& db) {
    keepQueuedSalesApart(db);
    keepMovementsNarrow(db);
}

// The journal's sequence index goes: the listing index leads with the sequence. Rows stay as
// they are; those written from now on keep in their JSON only what no column holds.
void upgradeOperationalToV12(SqliteDatabase& db) {
    db.exec(QStringLiteral("DROP INDEX IF EXISTS journal_entries_sequence;"));
}

void latinStoredBarcodes(SqliteDatabase& db) {
    // GLOB ranges compare code points: the digits and the decimal separator latinDigits reads.
    const QList<DbRow> arabic =
        db.query(QStringLiteral("SELECT id, barcode FROM products WHERE barcode GLOB ?1"),
                 {QStringLiteral("*[\u0660-\u0669\u06F0-\u06F9\u066B]*")});
    if (arabic.isEmpty()) return;
    QSet<QString> held;
    for (const DbRow& row : db.query(QStringLiteral("SELECT barcode FROM products"))) {
        held.insert(row.requiredText(QStringLiteral("barcode")));
    }
    SqliteStatement update =
        db.prepare(QStringLiteral("UPDATE products SET barcode = ?1 WHERE id = ?2"));
    for (const DbRow& row : arabic) {
        const QString id = row.requiredText(QStringLiteral("id"));
        const QString latin = latinDigits(row.requiredText(QStringLiteral("barcode")));
        if (held.contains(latin)) {
            qCInfo(logDatabase, "product %s keeps its barcode: another product holds %s",
                   qPrintable(id), qPrintable(latin));
            continue;
        }
        update.bindAll({latin, id});
        update.run();
        update.reset();
    }
}

namespace {

// The customer of each waiting sale and debt payment as a column of its row, read through an
// index: the download's catch-up under the lock reads no copy of a sale to find whose balance it
// keeps. Triggers fill it whatever writes the rows, an older build or the older layout's copy
// included, in whichever order a job's two rows come; the rows already stored get it here.
void keepWaitingCustomers(SqliteDatabase& db) {
    for (const QString& table :
         {QStringLiteral("offline_sales_queue"), QStringLiteral("offline_events")}) {
        if (!db.columnsOf(table).contains(QStringLiteral("customer_id"))) {
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN customer_id TEXT").arg(table));
        }
    }
    // Read as the sync reads the JSON: a text under the key of an object, else none.
    const QString customer = QStringLiteral(
        "CASE WHEN json_valid(%1) AND json_type(%1, '$.%2') = 'text' "
        "THEN json_extract(%1, '$.%2') END");
    const QString sale = customer.arg(QStringLiteral("NEW.payload"), QStringLiteral("customerId"));
    const QString storedSale =
        customer.arg(QStringLiteral("p.payload"), QStringLiteral("customerId"));
    const QString payment =
        customer.arg(QStringLiteral("NEW.payload"), QStringLiteral("customer_id"));
    db.exec(QStringLiteral(R"(
CREATE TRIGGER IF NOT EXISTS offline_sale_payloads_customer_in
  AFTER INSERT ON offline_sale_payloads
BEGIN
  UPDATE offline_sales_queue SET customer_id = %1 WHERE id = NEW.job_id;
END;
CREATE TRIGGER IF NOT EXISTS offline_sale_payloads_customer_changed
  AFTER UPDATE OF payload ON offline_sale_payloads
BEGIN
  UPDATE offline_sales_queue SET customer_id = %1 WHERE id = NEW.job_id;
END;
CREATE TRIGGER IF NOT EXISTS offline_sales_queue_customer_in
  AFTER INSERT ON offline_sales_queue
  WHEN EXISTS (SELECT 1 FROM offline_sale_payloads WHERE job_id = NEW.id)
BEGIN
  UPDATE offline_sales_queue SET customer_id =
    (SELECT %2 FROM offline_sale_payloads p WHERE p.job_id = NEW.id)
  WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER IF NOT EXISTS offline_events_customer_in AFTER INSERT ON offline_events
BEGIN
  UPDATE offline_events SET customer_id = %3 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER IF NOT EXISTS offline_events_customer_changed
  AFTER UPDATE OF payload ON offline_events
BEGIN
  UPDATE offline_events SET customer_id = %3 WHERE rowid = NEW.rowid;
END;
UPDATE offline_sales_queue SET customer_id =
  (SELECT %2 FROM offline_sale_payloads p WHERE p.job_id = offline_sales_queue.id);
UPDATE offline_events SET customer_id = %4;
CREATE INDEX IF NOT EXISTS offline_sales_queue_waiting_customer
  ON offline_sales_queue (customer_id) WHERE status < 'synced' OR status > 'synced';
CREATE INDEX IF NOT EXISTS offline_events_type_customer ON offline_events (type, customer_id);
)")
                .arg(sale, storedSale, payment,
                     customer.arg(QStringLiteral("payload"), QStringLiteral("customer_id"))));
}

}  // namespace

void prepareOperationalDatabase(SqliteDatabase& db) {
    migrateToVersion(
        db, kOperationalBaseVersion,
        [](SqliteDatabase& fresh) {
            createOperationalSchema(fresh);
            upgradeOperationalToV3(fresh);
            upgradeOperationalToV4(fresh);
            createJournalLines(fresh);
            createListFilterIndexes(fresh);
        },
        [](SqliteDatabase& older, int oldVersion) {
            createOperationalSchema(older);
            if (oldVersion < 3) upgradeOperationalToV3(older);
            if (oldVersion < 4) upgradeOperationalToV4(older);
            createJournalLines(older);
            createListFilterIndexes(older);
        });
    // Again at every open, whatever the stored version: the statements change nothing when the
    // tables are there.
    createOperationalSchema(db);
    upgradeOperationalToV3(db);
    createLocalRecordsAndQueueIndex(db);
    upgradeOperationalToV4(db);
    createJournalLines(db);
    addDocumentSequences(db);
    createListFilterIndexes(db);
    addRecordFigureColumns(db);
    addIncomeEntryColumns(db);
    addReportColumns(db);
    upgradeOnce(db, 7, upgradeOperationalToV7);
    upgradeOnce(db, 8, upgradeOperationalToV8);
    upgradeOnce(db, 9, mendQuickDeliveryTimes);
    upgradeOnce(db, 10, keepDebtPaymentAmounts);
    upgradeOnce(db, 11, upgradeOperationalToV11);
    upgradeOnce(db, 12, upgradeOperationalToV12);
    upgradeOnce(db, 13, latinStoredBarcodes);
    upgradeOnce(db, 14, keepWaitingCustomers);
    keepDocumentBranchGate(db);
}

}  // namespace dovrel
