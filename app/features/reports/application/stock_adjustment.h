#pragma once

#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// Sets one product's stock in a branch by hand and records the adjustment movement in one
// transaction: the new stock and its movement are both stored or neither is. False when
// nothing was stored (the reason is logged); the stock and movements then show what is stored.
bool adjustStock(ProviderContainer& container, const QString& branchId, const QString& productId,
                 qint64 previousQuantity, qint64 newQuantity, const QString& reason,
                 const std::optional<QString>& note);

}  // namespace dovrel
