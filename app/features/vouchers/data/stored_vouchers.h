#pragma once

#include "features/vouchers/domain/voucher.h"

#include <QList>

namespace dovrel {

class LocalDatabaseService;

// The stored vouchers, newest first (by sequence). Rows that cannot be read are skipped
// (logged) and left as stored; they still count for the last sequence, so no id or number is
// given twice.
struct StoredVouchers {
    QList<Voucher> vouchers;
    int unreadable = 0;
    int lastSequence = 0;
};

// Throws what the database throws when the table cannot be read at all.
StoredVouchers readStoredVouchers(LocalDatabaseService& db);

}  // namespace dovrel
