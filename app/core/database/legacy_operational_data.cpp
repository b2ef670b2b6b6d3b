/*
 * Copies a store's records from the launcher's file into the store's own, table by table along
 * operationalTableList. One row check answers both questions asked beforehand: whether the
 * launcher holds something to copy and whether the target is still empty. For each table the old
 * rows are read whole, the target's rows are deleted, and copyRows inserts the columns both sides
 * have. The sale queue takes one more step, which carries its payload column into
 * offline_sale_payloads.
 */
#include "core/database/legacy_operational_data.h"

#include "core/database/database_log.h"
#include "core/database/operational_schema.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace dovrel {

namespace {

bool anyListedTableHasRows(SqliteDatabase& db) {
    // A missing table counts as empty; the existence test comes first because counting rows in a
    // missing table would be an SQL error.
    for (const QString& table : operationalTableList()) {
        if (db.tableExists(table) && db.countRows(table) > 0) return true;
    }
    return false;
}

void copyRows(SqliteDatabase& target, const QString& table, const QList<DbRow>& rows) {
    // Column names come from the old file; only names of the target's own columns are used.
    const QStringList targetColumnList = target.columnsOf(table);
    const QSet<QString> targetColumns(targetColumnList.begin(), targetColumnList.end());
    QStringList columns;
    QList<int> sourceIndexes;
    // The rows must not be empty, since the first one names the columns for all. With old columns
    // id, payload, status and a target that has id and status, sourceIndexes becomes 0, 2:
    // parameter 1 is bound from index 0, parameter 2 from index 2.
    const auto& sourceColumns = rows.first().columns();
    for (qsizetype i = 0; i < sourceColumns.size(); ++i) {
        if (targetColumns.contains(sourceColumns[i].first)) {
            columns << quotedIdentifier(sourceColumns[i].first);
            sourceIndexes << static_cast<int>(i);
        } else if (!(table == QLatin1String("offline_sales_queue") &&
                     sourceColumns[i].first == QLatin1String("payload"))) {
            qCWarning(logDatabase, "legacy column %s.%s has no place in the store's table; it is not copied",
                     qUtf8Printable(table), qUtf8Printable(sourceColumns[i].first));
        }
    }
    if (columns.isEmpty()) return;

    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    SqliteStatement insert =
        target.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                           .arg(quotedIdentifier(table), columns.join(QStringLiteral(", ")),
                                marks.join(QStringLiteral(", "))));
    for (const DbRow& row : rows) {
        int parameter = 1;
        for (const int index : sourceIndexes) insert.bind(parameter++, row.columns()[index].second);
        insert.run();
        insert.reset();
    }
}

// The old file kept each queued job's copy of its sale in the job's row; here it has a table of
// its own. Copied as the upgrade of the queue moves it.
void copyQueuedPayloads(SqliteDatabase& target, const QList<DbRow>& rows) {
    const QString id = QStringLiteral("id");
    const QString payload = QStringLiteral("payload");
    const QString status = QStringLiteral("status");
    // IS NOT is true for a NULL status, so such a job keeps its payload. A synced job with '{}' is
    // left out, while a pending one with '{}' is copied.
    SqliteStatement insert = target.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO offline_sale_payloads (job_id, payload) SELECT ?1, ?2 "
        "WHERE ?2 IS NOT NULL AND (?3 IS NOT 'synced' OR ?2 IS NOT '{}')"));
    for (const DbRow& row : rows) {
        // The rows come from one SELECT and share its columns, so the first row without a payload
        // column settles it for the rest.
        if (!row.has(payload)) return;
        insert.bindAll({row.value(id), row.value(payload), row.value(status)});
        insert.run();
        insert.reset();
    }
}

}  // namespace

bool launcherContainsLegacyOperationalData(SqliteDatabase& launcher) {
    return anyListedTableHasRows(launcher);
}

bool operationalDatabaseIsEmpty(SqliteDatabase& db) { return !anyListedTableHasRows(db); }

void migrateLegacyOperationalData(SqliteDatabase& launcher, SqliteDatabase& target) {
    SqliteTransaction transaction(target);
    for (const QString& table : operationalTableList()) {
        if (!launcher.tableExists(table)) continue;
        const QList<DbRow> rows =
            launcher.query(QStringLiteral("SELECT * FROM ") + quotedIdentifier(table));
        const bool queue = table == QLatin1String("offline_sales_queue");
        // Comes before the check for empty rows, so an old table without rows empties the target's
        // table too.
        target.exec(QStringLiteral("DELETE FROM ") + quotedIdentifier(table));
        if (queue) target.exec(QStringLiteral("DELETE FROM offline_sale_payloads"));
        if (rows.isEmpty()) continue;
        copyRows(target, table, rows);
        if (queue) copyQueuedPayloads(target, rows);
    }
    transaction.commit();
}

}  // namespace dovrel
