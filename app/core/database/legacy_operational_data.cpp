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
    const auto& sourceColumns = rows.first().columns();
    for (qsizetype i = 0; i < sourceColumns.size(); ++i) {
        if (targetColumns.contains(sourceColumns[i].first)) {
            columns << quotedIdentifier(sourceColumns[i].first);
            sourceIndexes << static_cast<int>(i);
        } else {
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
        target.exec(QStringLiteral("DELETE FROM ") + quotedIdentifier(table));
        if (!rows.isEmpty()) copyRows(target, table, rows);
    }
    transaction.commit();
}

}  // namespace dovrel
