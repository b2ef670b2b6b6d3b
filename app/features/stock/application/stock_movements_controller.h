#pragma once

#include "core/state/controller.h"
#include "features/stock/data/stored_stock_movements.h"
#include "features/stock/domain/stock_movement.h"
#include "shared/models/purchase.h"
#include "shared/models/sale.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The store's stock movements. They stay in stock_movements: each record call
// stores only its own rows (in one transaction, joining a caller's) and holds
// none of them. A movement whose id is already recorded is not recorded again.
// A failing write is thrown and changes nothing. UI thread only.
class StockMovementsController final : public Controller {
public:
    explicit StockMovementsController(ProviderContainer& container);

    // Stored movements newest first, from the offset; every one from there when
    // limit < 0.
    QList<StockMovement> stored(qsizetype offset = 0, qsizetype limit = -1) const;

    // One movement per line, in line order, on the document's branch.
    void recordSale(const Sale& sale);
    void recordPurchase(const Purchase& purchase);
    // Per product line, out of the sending branch and then into the receiving one.
    void recordTransfer(const QString& transferId, const QString& fromBranchId,
                        const QString& toBranchId, const QStringList& productIds);
    // Nothing when the quantity did not change. The reason and note are not kept. Two
    // adjustments of one product in the same millisecond take the next free millisecond.
    void recordAdjustment(const QString& branchId, qint64 newQuantity, qint64 previousQuantity,
                          const QString& productId, const QString& reason,
                          const std::optional<QString>& note = std::nullopt);

private:
    void record(const QList<StockMovementRow>& candidates);

    ProviderContainer& container_;
};

}  // namespace dovrel
