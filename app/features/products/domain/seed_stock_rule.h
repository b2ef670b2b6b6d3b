#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>

namespace dovrel {

// The demo quantity of a seed product on a branch: its seed stock on the main branch; elsewhere
// the stock times the branch's factor (0.55 mansour, 0.40 karada, 0.30 zayouna, 0.25 any
// other), rounded half away from zero, plus 2 for an even id hash or minus 1 for an odd one,
// never below 0.
qint64 seedStockForBranch(qint64 seedStock, const QString& branchId, const QString& productId);

// A one-at-a-time hash over the id's UTF-16 units, kept to 30 bits and never 0.
std::uint32_t seedIdHash(const QString& id);

}  // namespace dovrel
