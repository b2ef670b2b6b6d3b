#pragma once

#include <QVariant>

#include <optional>

namespace dovrel {

// The look the journal tables share: their reference column in bold, debits green, credits
// red and the rest ink. None for what the table itself answers.
std::optional<QVariant> ledgerCellStyle(int role, int column, int boldColumn, int debitColumn,
                                        int creditColumn);

}  // namespace dovrel
