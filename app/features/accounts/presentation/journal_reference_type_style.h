#pragma once

#include "features/accounts/domain/journal_reference_type.h"

#include <QColor>

namespace dovrel {

// The badge colour of what posted an entry: sales green, purchases orange, vouchers blue,
// opening balances brown, manual entries red.
QColor journalReferenceTypeColor(JournalReferenceType type);

}  // namespace dovrel
