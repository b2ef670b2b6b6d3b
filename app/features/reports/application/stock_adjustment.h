#pragma once

#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

enum class StockAdjustOutcome { stored, branchGone, notStored };

// Sets one product's stock in a branch by hand and records the adjustment movement in one
// transaction: the new stock and its movement are both stored or neither is. A branch the
// store no longer lists (lost while the edit was open) is refused with nothing written; a
// failed write is logged, and the stock and movements then show what is stored. The movement
// runs from the quantity stored when it is written; the shown one stands only for a pair the
// store holds no quantity for.
StockAdjustOutcome adjustStock(ProviderContainer& container, const QString& branchId,
                               const QString& productId, qint64 shownQuantity,
                               qint64 newQuantity, const QString& reason,
                               const std::optional<QString>& note);

}  // namespace dovrel
