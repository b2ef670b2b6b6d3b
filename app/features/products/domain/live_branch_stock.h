#pragma once

#include <QHash>
#include <QString>

namespace dovrel {

// Branch id -> product id -> quantity in stock.
using BranchStockState = QHash<QString, QHash<QString, qint64>>;

// The quantities as their owner holds them now, read by views without a copy: the owner changes
// them in place (a sale must not copy a branch's whole table) and clears the pointer when it
// goes, after which readers see no quantities.
struct LiveBranchStock {
    const BranchStockState* quantities = nullptr;
};

}  // namespace dovrel
