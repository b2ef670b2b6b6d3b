/*
 * Brings the launcher's database to kLauncherSchemaVersion. prepareLauncherDatabase hands
 * migrateToVersion two callbacks, one that creates the tables and one that upgrades from an older
 * version. The upgrade creates missing tables first and then runs the steps the file has not had,
 * in ascending order. The statements can be repeated: CREATE has IF NOT EXISTS, and an ALTER for a
 * column already present fails and is skipped.
 */
#include "core/database/launcher_schema.h"

#include "core/database/database_error.h"
#include "core/database/schema_version.h"
#include "core/database/sqlite_database.h"

#include <QStringList>

namespace dovrel {

namespace {

// Each column is added on its own; one that fails (no such table in this file, the column is
// there already) is skipped. The V3 and V4 tables exist only in launcher files of the old
// single-file layout.
void addColumns(SqliteDatabase& db, const QStringList& statements) {
    // The try sits inside the loop so that one failure does not stop the rest: if phone exists
    // already, address is still added. Exceptions other than DatabaseError leave the function and
    // end the upgrade.
    for (const QString& sql : statements) {
        try {
            db.exec(sql);
        } catch (const DatabaseError&) {
        }
    }
}

// SQLite adds a NOT NULL column only with a default that is not NULL, and existing rows then read
// as that default: stored branches become active but not primary, and products get a minimum stock
// of 5.
void upgradeToV3(SqliteDatabase& db) {
    addColumns(
        db,
        {
            QStringLiteral("ALTER TABLE branches ADD COLUMN phone TEXT"),
            QStringLiteral("ALTER TABLE branches ADD COLUMN address TEXT"),
            QStringLiteral("ALTER TABLE branches ADD COLUMN manager_name TEXT"),
            QStringLiteral("ALTER TABLE branches ADD COLUMN notes TEXT"),
            QStringLiteral("ALTER TABLE branches ADD COLUMN is_active INTEGER NOT NULL DEFAULT 1"),
            QStringLiteral("ALTER TABLE branches ADD COLUMN is_primary INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("ALTER TABLE products ADD COLUMN min_stock INTEGER NOT NULL DEFAULT 5"),
            QStringLiteral("ALTER TABLE products ADD COLUMN image_path TEXT"),
            QStringLiteral("ALTER TABLE products ADD COLUMN notes TEXT"),
            QStringLiteral("ALTER TABLE products ADD COLUMN is_active INTEGER NOT NULL DEFAULT 1"),
            QStringLiteral("ALTER TABLE customers ADD COLUMN whatsapp TEXT"),
            QStringLiteral("ALTER TABLE customers ADD COLUMN address TEXT"),
            QStringLiteral("ALTER TABLE customers ADD COLUMN notes TEXT"),
            QStringLiteral("ALTER TABLE customers ADD COLUMN branch_id TEXT"),
            QStringLiteral("ALTER TABLE customers ADD COLUMN last_transaction_at TEXT"),
            QStringLiteral("ALTER TABLE customers ADD COLUMN is_active INTEGER NOT NULL DEFAULT 1"),
        });
}

void upgradeToV4(SqliteDatabase& db) {
    addColumns(db,
               {
                   QStringLiteral(
                       "ALTER TABLE printer_settings ADD COLUMN label_printer_name TEXT NOT NULL "
                       "DEFAULT ''"),
                   QStringLiteral(
                       "ALTER TABLE printer_settings ADD COLUMN label_printer_url TEXT NOT NULL "
                       "DEFAULT ''"),
               });
}

// createLauncherSchema declares the same five columns, so on a table it has just created these
// statements fail and are skipped; they matter for an auth_session table that lacks them. The
// 'tenant' default is repeated in authSessionFromRow, and the two must agree.
void upgradeToV5(SqliteDatabase& db) {
    addColumns(
        db,
        {
            QStringLiteral("ALTER TABLE auth_session ADD COLUMN auth_scope TEXT NOT NULL DEFAULT "
                           "'tenant'"),
            QStringLiteral("ALTER TABLE auth_session ADD COLUMN store_id TEXT NOT NULL DEFAULT ''"),
            QStringLiteral(
                "ALTER TABLE auth_session ADD COLUMN store_uuid TEXT NOT NULL DEFAULT ''"),
            QStringLiteral(
                "ALTER TABLE auth_session ADD COLUMN store_code TEXT NOT NULL DEFAULT ''"),
            QStringLiteral(
                "ALTER TABLE auth_session ADD COLUMN store_name TEXT NOT NULL DEFAULT ''"),
        });
}

}  // namespace

// IF NOT EXISTS leaves a table that is already there untouched. A column added here therefore also
// needs an ALTER in an upgrade step and a higher kLauncherSchemaVersion, or existing files never
// get it.
void createLauncherSchema(SqliteDatabase& db) {
    db.exec(QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS app_meta (
  key TEXT PRIMARY KEY,
  value TEXT
);
CREATE TABLE IF NOT EXISTS auth_session (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  access_token TEXT NOT NULL,
  user_id INTEGER NOT NULL,
  username TEXT NOT NULL,
  display_name TEXT NOT NULL,
  base_url TEXT NOT NULL,
  branch_id TEXT NOT NULL,
  branch_name TEXT NOT NULL,
  auth_scope TEXT NOT NULL DEFAULT 'tenant',
  store_id TEXT NOT NULL DEFAULT '',
  store_uuid TEXT NOT NULL DEFAULT '',
  store_code TEXT NOT NULL DEFAULT '',
  store_name TEXT NOT NULL DEFAULT '',
  saved_at TEXT NOT NULL
);
)"));
}

// The checks are independent, not alternatives, so the steps add up: a file at version 2 runs all
// three, one at version 3 only V4 and V5. A new step belongs at the end with its own number.
void upgradeLauncherSchema(SqliteDatabase& db, int oldVersion) {
    createLauncherSchema(db);
    if (oldVersion < 3) upgradeToV3(db);
    if (oldVersion < 4) upgradeToV4(db);
    if (oldVersion < 5) upgradeToV5(db);
}

void prepareLauncherDatabase(SqliteDatabase& db) {
    migrateToVersion(db, kLauncherSchemaVersion, createLauncherSchema, upgradeLauncherSchema);
}

}  // namespace dovrel
