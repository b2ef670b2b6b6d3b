#pragma once

#include "core/database/db_row.h"
#include "core/database/sqlite_statement.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace dovrel {

class SqliteDatabase;

enum class SortOrder { ascending, descending };

// Small row helpers on one database. Table and column names come from code or are checked
// against the table first; they are quoted, values are always bound.

// Insert-or-replace of one row, its columns by name.
void upsertRow(SqliteDatabase& db, const QString& table, const DbRow& row);
// Insert-or-replace of every row in list order, in one transaction with one prepared statement.
void upsertRows(SqliteDatabase& db, const QString& table, const QList<DbRow>& rows);
// Deletes every row, then inserts the given ones, in one transaction.
void replaceTableRows(SqliteDatabase& db, const QString& table, const QList<DbRow>& rows);
void deleteRowById(SqliteDatabase& db, const QString& table, const QString& id);
// Deletes the rows whose column holds one of the values; nothing for an empty list.
void deleteRowsWhereIn(SqliteDatabase& db, const QString& table, const QString& column,
                       const QList<SqlValue>& values);
// "SELECT * FROM table ORDER BY column", ready to step; the order is SQLite's binary text order.
SqliteStatement prepareOrderedSelect(SqliteDatabase& db, const QString& table,
                                     const QString& orderColumn, SortOrder order);
// The rows whose column holds one of the values, ordered by `orderColumn` and then as stored;
// the values are bound as one list, however many.
QList<DbRow> loadRowsWhereIn(SqliteDatabase& db, const QString& table, const QString& column,
                             const QSet<QString>& values, const QString& orderColumn);
// The text of one column of every row; a value that is not text is left out.
QSet<QString> loadTextColumn(SqliteDatabase& db, const QString& table, const QString& column);
// The text ids of the table's "id" column that `kept` does not keep, sorted; read a few thousand
// rows at a time, `between` run between those pieces (it may throw to stop the reading).
QStringList storedIdsLeftOut(SqliteDatabase& db, const QString& table,
                             const std::function<bool(const QString&)>& kept,
                             const std::function<void()>& between);
// Every row of the table ordered by the column.
QList<DbRow> loadRowsOrdered(SqliteDatabase& db, const QString& table, const QString& orderColumn,
                             SortOrder order = SortOrder::ascending);

// The records as rows, in list order.
template <typename Record, typename ToRow>
QList<DbRow> rowsOf(const QList<Record>& records, ToRow toRow) {
    QList<DbRow> rows;
    rows.reserve(records.size());
    for (const Record& record : records) rows.append(toRow(record));
    return rows;
}

// Every row of the table ordered by the column, mapped while stepping so no row list is held.
template <typename FromRow>
auto loadMapped(SqliteDatabase& db, const QString& table, const QString& orderColumn,
                SortOrder order, FromRow fromRow) -> QList<decltype(fromRow(DbRow{}))> {
    QList<decltype(fromRow(DbRow{}))> records;
    SqliteStatement select = prepareOrderedSelect(db, table, orderColumn, order);
    while (select.step()) records.append(fromRow(select.row()));
    return records;
}

}  // namespace dovrel
