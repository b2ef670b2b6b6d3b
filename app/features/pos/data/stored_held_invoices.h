#pragma once

#include "features/pos/domain/held_invoice.h"

#include <QList>
#include <QSet>
#include <QString>

namespace dovrel {

class LocalDatabaseService;

// The stored held carts, newest first, and the ids of every stored row, read or not, so that
// no new one takes the id of a row that could not be read (skipped and logged).
struct StoredHeldInvoices {
    QList<HeldInvoice> invoices{};
    QSet<QString> ids{};
};

// Nothing without an open store. Throws what the database throws when the table cannot be read.
StoredHeldInvoices readStoredHeldInvoices(LocalDatabaseService& db);

}  // namespace dovrel
