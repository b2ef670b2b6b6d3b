#pragma once

#include "features/cash_boxes/domain/cash_box.h"
#include "features/cash_boxes/domain/cash_box_transfer.h"

#include <QList>

namespace dovrel {

// The demo store's boxes: the main safe (primary), one box per seed branch and the bank.
QList<CashBox> seedCashBoxes();
// The demo store's one transfer, from the main safe to the Mansour box.
QList<CashBoxTransfer> seedCashBoxTransfers();

}  // namespace dovrel
