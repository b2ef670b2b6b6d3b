#pragma once

#include "shared/models/sale.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace dovrel {

class ProviderContainer;

// Writes every effect of a recorded sale in one transaction of the open store: the branch's
// stock of each line (lowered from the fallback when the branch has no quantity), the unpaid
// rest on the customer's balance (never the cash customer's), the sale's row, its stock
// movements, journal entry, shift totals and audit entry and, in offline mode, its queue job.
// Without an open store the effects stay in memory. Any failure stores nothing: the
// controllers whose memory had changed are dropped to read the store again, and the error is
// thrown.
void recordSaleEffects(ProviderContainer& container, const Sale& sale, std::int64_t position,
                       const QHash<QString, qint64>& fallbackStock);

}  // namespace dovrel
