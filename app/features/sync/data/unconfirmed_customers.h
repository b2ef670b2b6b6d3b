#pragma once

#include <QSet>
#include <QString>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

// The customers whose sales (queued jobs not yet synced) or debt payments (events not yet
// pushed) the server has not confirmed, and the suppliers of purchases made here (never sent):
// their stored balance holds more than the server knows. Read through the index of the waiting
// rows' customers, as many steps as customers: no job's copy of its sale is read. A copy that is
// not JSON, or names no customer as a text, names nobody.
// Throws what the database throws.
QSet<QString> unconfirmedCustomerIds(LocalDatabaseService& db);
// The same through a connection of its own, joining its open transaction.
QSet<QString> unconfirmedCustomerIds(SqliteDatabase& db);

}  // namespace dovrel
