/*
 * Builds one INSERT from a row's columns, quoting names into the SQL and binding the values.
 */
#include "core/database/new_row_insert.h"

#include "core/database/sqlite_database.h"

#include <QStringList>

namespace dovrel {

void insertNewRow(SqliteDatabase& db, const QString& table, const DbRow& row) {
    QStringList columns;
    QStringList marks;
    QList<SqlValue> values;
    // The lists grow in step, so the nth mark takes the nth column's value.
    for (const auto& [column, value] : row.columns()) {
        columns << quotedIdentifier(column);
        marks << QStringLiteral("?");
        values << value;
    }
    // One arg call fills all three places in a single pass, so a "%2" inside a name is not
    // replaced.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(quotedIdentifier(table), columns.join(QStringLiteral(", ")),
                        marks.join(QStringLiteral(", "))),
               values);
}

}  // namespace dovrel
