#pragma once

#include <QSet>
#include <QString>

namespace dovrel {

class LocalDatabaseService;

// The customers whose sales (queued jobs not yet synced) or debt payments (events not yet
// pushed) the server has not confirmed, and the suppliers of purchases made here (never sent):
// their stored balance holds more than the server knows.
// Throws what the database throws.
QSet<QString> unconfirmedCustomerIds(LocalDatabaseService& db);

}  // namespace dovrel
