/*
 * Stores marks as pairs of kind and id in one table, and reads them back as the set of ids of one
 * kind. Writing, deleting and reading all take the kind's text from kindText, so they agree on the
 * stored word.
 */
#include "core/database/records_made_here.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"

namespace dovrel {

namespace {

const QString kTable = QStringLiteral("records_made_here");

QString kindText(MadeHereKind kind) {
    switch (kind) {
        case MadeHereKind::product: return QStringLiteral("product");
        case MadeHereKind::category: return QStringLiteral("category");
        case MadeHereKind::customer: return QStringLiteral("customer");
    }
    // Reached only by a value without a case above; a new kind needs its own text, or its marks
    // would land under this one.
    return QString();
}

}  // namespace

void markMadeHere(SqliteDatabase& db, MadeHereKind kind, const QString& id) {
    db.execute(QStringLiteral("INSERT OR IGNORE INTO records_made_here (kind, id) VALUES (?, ?)"),
               {kindText(kind), id});
}

void forgetMadeHere(SqliteDatabase& db, MadeHereKind kind, const QStringList& ids) {
    if (ids.isEmpty()) return;
    SqliteStatement statement =
        db.prepare(QStringLiteral("DELETE FROM records_made_here WHERE kind = ? AND id = ?"));
    const QString kindValue = kindText(kind);
    for (const QString& id : ids) {
        statement.bind(1, kindValue);
        statement.bind(2, id);
        statement.run();
        // SQLite refuses new bindings on a stepped statement until it is reset, so the next id
        // depends on this.
        statement.reset();
    }
}

QSet<QString> madeHereIds(LocalDatabaseService& db, MadeHereKind kind) {
    QSet<QString> ids;
    const QString kindValue = kindText(kind);
    // Rows of other kinds are loaded too and dropped in the loop, whereas the other overload
    // filters in SQL.
    for (const DbRow& row : db.loadOperationalRows(kTable, QStringLiteral("id"))) {
        if (row.requiredText(QStringLiteral("kind")) == kindValue) {
            ids.insert(row.requiredText(QStringLiteral("id")));
        }
    }
    return ids;
}

QSet<QString> madeHereIds(SqliteDatabase& db, MadeHereKind kind) {
    QSet<QString> ids;
    // An identifier cannot be a bound parameter, so the table name is quoted into the text and
    // only the kind is bound.
    for (const DbRow& row : db.query(QStringLiteral("SELECT id FROM %1 WHERE kind = ?")
                                         .arg(quotedIdentifier(kTable)),
                                     {kindText(kind)})) {
        ids.insert(row.requiredText(QStringLiteral("id")));
    }
    return ids;
}

}  // namespace dovrel
