#include "core/database/operational_schema.h"

#include "core/database/schema_version.h"
#include "core/database/sqlite_database.h"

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
CREATE INDEX IF NOT EXISTS stock_movements_created_at ON stock_movements (created_at);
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
CREATE INDEX IF NOT EXISTS offline_sales_queue_status ON offline_sales_queue (status);
)"));
}

void prepareOperationalDatabase(SqliteDatabase& db) {
    migrateToVersion(
        db, kOperationalSchemaVersion,
        [](SqliteDatabase& fresh) {
            createOperationalSchema(fresh);
            upgradeOperationalToV3(fresh);
        },
        [](SqliteDatabase& older, int oldVersion) {
            createOperationalSchema(older);
            if (oldVersion < 3) upgradeOperationalToV3(older);
        });
    // Again at every open, whatever the stored version: the statements change nothing when the
    // tables are there.
    createOperationalSchema(db);
    upgradeOperationalToV3(db);
    createLocalRecordsAndQueueIndex(db);
}

}  // namespace dovrel
