/*
 * Builds and runs the SQL that writes, deletes and reads rows of a table named at run time. A
 * write turns a DbRow's column list into an INSERT OR REPLACE text and binds the values in that
 * same order. The writers of several rows put insertBatch() inside a SqliteTransaction, so an
 * exception on the way leaves before the commit. Reads step a prepared select, either through to
 * its end or, for the id scan, in pieces.
 */
#include "core/database/table_rows.h"

#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace dovrel {

namespace {

QStringList columnNames(const DbRow& row) {
    QStringList names;
    names.reserve(row.columns().size());
    for (const auto& column : row.columns()) names << column.first;
    return names;
}

// The order of the names counts too, because values are bound by position: (id, data) and (data,
// id) need different statements.
bool sameColumns(const DbRow& row, const QStringList& names) {
    const auto& columns = row.columns();
    if (columns.size() != names.size()) return false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (columns[i].first != names[i]) return false;
    }
    return true;
}

// For a table t with the columns id and data, this gives INSERT OR REPLACE INTO t (id, data)
// VALUES (?, ?), with the names quoted. REPLACE removes the conflicting row first, so a column the
// new row does not name gets its default instead of keeping its old value.
QString insertOrReplaceSql(const QString& table, const QStringList& columns) {
    QStringList quoted;
    QStringList marks;
    for (const QString& column : columns) {
        quoted << quotedIdentifier(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
        .arg(quotedIdentifier(table), quoted.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

void insertBatch(SqliteDatabase& db, const QString& table, const QList<DbRow>& rows) {
    if (rows.isEmpty()) return;
    QStringList columns = columnNames(rows.first());
    SqliteStatement statement = db.prepare(insertOrReplaceSql(table, columns));
    for (const DbRow& row : rows) {
        // Compared with the layout prepared last, not with the first row's: rows shaped A, A, B, A
        // prepare three statements. Lists that keep equal layouts together prepare less.
        if (!sameColumns(row, columns)) {
            columns = columnNames(row);
            statement = db.prepare(insertOrReplaceSql(table, columns));
        }
        // SQLite counts bound parameters from 1.
        int index = 1;
        for (const auto& column : row.columns()) statement.bind(index++, column.second);
        statement.run();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // comes before the next row.
        statement.reset();
    }
}

}  // namespace

void upsertRow(SqliteDatabase& db, const QString& table, const DbRow& row) {
    // One row: the kept statement for this table and these columns.
    QList<SqlValue> values;
    // Values and names are both taken from row.columns(), which keeps each value under its own
    // column's mark.
    values.reserve(row.columns().size());
    for (const auto& column : row.columns()) values << column.second;
    db.execute(insertOrReplaceSql(table, columnNames(row)), values);
}

void upsertRows(SqliteDatabase& db, const QString& table, const QList<DbRow>& rows) {
    SqliteTransaction transaction(db);
    insertBatch(db, table, rows);
    transaction.commit();
}

void replaceTableRows(SqliteDatabase& db, const QString& table, const QList<DbRow>& rows) {
    SqliteTransaction transaction(db);
    // Shares the inserts' transaction, so other connections do not see the table emptied in
    // between. With an empty list the delete is still committed and the table ends up empty.
    db.exec(QStringLiteral("DELETE FROM ") + quotedIdentifier(table));
    insertBatch(db, table, rows);
    transaction.commit();
}

void deleteRowById(SqliteDatabase& db, const QString& table, const QString& id) {
    db.execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(quotedIdentifier(table)), {id});
}

void deleteRowsWhereIn(SqliteDatabase& db, const QString& table, const QString& column,
                       const QList<SqlValue>& values) {
    if (values.isEmpty()) return;
    QStringList marks;
    // One mark for each value, so three values give IN (?, ?, ?); the list has to stay within
    // SQLite's limit on bound parameters.
    for (qsizetype i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                   .arg(quotedIdentifier(table), quotedIdentifier(column),
                        marks.join(QStringLiteral(", "))),
               values);
}

SqliteStatement prepareOrderedSelect(SqliteDatabase& db, const QString& table,
                                     const QString& orderColumn, SortOrder order) {
    // Names and the sort direction cannot be bound as parameters, so they go into the text: the
    // names quoted, the direction picked from two fixed words.
    return db.prepare(
        QStringLiteral("SELECT * FROM %1 ORDER BY %2 %3")
            .arg(quotedIdentifier(table), quotedIdentifier(orderColumn),
                 order == SortOrder::ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")));
}

QList<DbRow> loadRowsWhereIn(SqliteDatabase& db, const QString& table, const QString& column,
                             const QSet<QString>& values, const QString& orderColumn) {
    if (values.isEmpty()) return {};
    // The values travel as one JSON array that json_each() unfolds into rows, so the SQL has a
    // single mark whatever the size of the set. The set's own order does not matter; rowid settles
    // ties in the order column, so the table must have one.
    nlohmann::json list = nlohmann::json::array();
    for (const QString& value : values) list.push_back(value.toStdString());
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT * FROM %1 WHERE %2 IN (SELECT value FROM json_each(?)) "
                       "ORDER BY %3, rowid")
            .arg(quotedIdentifier(table), quotedIdentifier(column), quotedIdentifier(orderColumn)));
    rows.bindAll({QString::fromStdString(list.dump())});
    return rows.readAll();
}

QSet<QString> loadTextColumn(SqliteDatabase& db, const QString& table, const QString& column) {
    QSet<QString> texts;
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT %1 FROM %2").arg(quotedIdentifier(column), quotedIdentifier(table)));
    while (rows.step()) {
        SqlValue value = rows.columnValue(0);
        // The value is a local copy, so its text can be moved out. Equal texts fall together in
        // the set.
        if (auto* text = std::get_if<QString>(&value)) texts.insert(std::move(*text));
    }
    return texts;
}

// Pages by key: a piece starts after the last rowid read, so earlier rows are not walked again.
// 9000 rows are read as 4000, 4000 and 1000, with `between` run twice; 8000 rows need a third,
// empty piece to find the end.
QStringList storedIdsLeftOut(SqliteDatabase& db, const QString& table,
                             const std::function<bool(const QString&)>& kept,
                             const std::function<void()>& between) {
    // In the rowid's order, which an index serves whatever the column holds.
    constexpr std::int64_t kPiece = 4000;
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT rowid, id FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT %2")
            .arg(quotedIdentifier(table))
            .arg(kPiece));
    QStringList left;
    // Starts at the smallest 64-bit number because rowids may be negative.
    for (std::int64_t after = std::numeric_limits<std::int64_t>::min();;) {
        rows.reset();
        rows.bindAll({after});
        std::int64_t read = 0;
        while (rows.step()) {
            ++read;
            // Moves on for kept rows and for ids that are not text as well; otherwise the next
            // piece would read them again.
            after = std::get<std::int64_t>(rows.columnValue(0));
            SqlValue value = rows.columnValue(1);
            const auto* id = std::get_if<QString>(&value);
            if (id && !kept(*id)) left << *id;
        }
        if (read < kPiece) break;
        // Runs after step() has reported the end of the piece, so the select is not halfway
        // through its rows here.
        if (between) between();
    }
    left.sort();
    return left;
}

QList<DbRow> loadRowsOrdered(SqliteDatabase& db, const QString& table, const QString& orderColumn,
                             SortOrder order) {
    return prepareOrderedSelect(db, table, orderColumn, order).readAll();
}

}  // namespace dovrel
