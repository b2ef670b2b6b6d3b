#pragma once

#include <QString>

namespace dovrel {

// The sequence at the end of a document number or id ("JRN-20260419-0007" → 7,
// "voucher-12" → 12); 0 when it has none.
int documentSequence(const QString& numberOrId);

}  // namespace dovrel
