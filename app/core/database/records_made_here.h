#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

// Products, categories and customers made on this machine are marked in their own small table,
// beside their rows, so a download from the server can tell them from the server's records and
// keep them while the server's list lacks them. The records' own rows are not changed.
enum class MadeHereKind { product, category, customer };

// Joins an open transaction.
void markMadeHere(SqliteDatabase& db, MadeHereKind kind, const QString& id);
// The server's list now holds these records: they are the server's from here on.
void forgetMadeHere(SqliteDatabase& db, MadeHereKind kind, const QStringList& ids);
// Nothing without an open store. Throws what the database throws.
QSet<QString> madeHereIds(LocalDatabaseService& db, MadeHereKind kind);
// The same through a connection of its own.
QSet<QString> madeHereIds(SqliteDatabase& db, MadeHereKind kind);

}  // namespace dovrel
