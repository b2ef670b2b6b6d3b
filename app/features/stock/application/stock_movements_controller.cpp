/*
 * Turns sales, purchases, transfers and manual adjustments into rows of the stock movement table.
 * Each public record method builds its rows with ids derived from the source document, then hands
 * them to one private method that drops repeats, inserts the rest and signals the change. Nothing
 * is cached here: reading goes to the database each time. Because the ids are repeatable,
 * recording the same sale, purchase or transfer twice adds nothing.
 */
#include "features/stock/application/stock_movements_controller.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"

namespace dovrel {

namespace {

StockMovementRow row(QString id, const QString& productId, const QString& branchId,
                     const char* type) {
    StockMovementRow r;
    r.movement = StockMovement{std::move(id), productId, branchId};
    r.type = QString::fromLatin1(type);
    return r;
}

}  // namespace

StockMovementsController::StockMovementsController(ProviderContainer& container)
    : container_(container) {}

QList<StockMovement> StockMovementsController::stored(qsizetype offset, qsizetype limit) const {
    return readStockMovements(*container_.read(localDatabaseProvider), offset, limit);
}

void StockMovementsController::recordSale(const Sale& sale) {
    QList<StockMovementRow> rows;
    for (const SaleItem& item : sale.items) {
        rows.append(row(QStringLiteral("movement-sale-%1-%2").arg(sale.id, item.id),
                        item.productId, sale.branchId, "sale"));
    }
    record(rows);
}

void StockMovementsController::recordPurchase(const Purchase& purchase) {
    QList<StockMovementRow> rows;
    for (const PurchaseItem& item : purchase.items) {
        rows.append(row(QStringLiteral("movement-purchase-%1-%2").arg(purchase.id, item.id),
                        item.productId, purchase.branchId, "purchase"));
    }
    record(rows);
}

void StockMovementsController::recordTransfer(const QString& transferId,
                                              const QString& fromBranchId,
                                              const QString& toBranchId,
                                              const QStringList& productIds) {
    QList<StockMovementRow> rows;
    for (const QString& productId : productIds) {
        // Ids are built from the transfer and the product, not a line, so a product listed twice
        // yields one pair. The direction in the id keeps the two halves of the pair from clashing.
        rows.append(row(QStringLiteral("movement-transfer-out-%1-%2").arg(transferId, productId),
                        productId, fromBranchId, "transfer_out"));
        rows.append(row(QStringLiteral("movement-transfer-in-%1-%2").arg(transferId, productId),
                        productId, toBranchId, "transfer_in"));
    }
    record(rows);
}

void StockMovementsController::recordAdjustment(const QString& branchId, qint64 newQuantity,
                                                qint64 previousQuantity, const QString& productId,
                                                const QString& /*reason*/,
                                                const std::optional<QString>& /*note*/) {
    if (newQuantity == previousQuantity) return;
    const QString prefix = QStringLiteral("movement-adjustment-%1-%2-").arg(branchId, productId);
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    // An adjustment has no document id, so the clock makes it unique. If the ids ending in 1000
    // and 1001 are stored and the clock says 1000, the loop stops at 1002.
    std::int64_t millis = millisSinceEpoch(platform().clock->now());
    while (isStockMovementStored(db, prefix + QString::number(millis))) ++millis;
    record({row(prefix + QString::number(millis), productId, branchId, "adjustment")});
}

// Keeps the first of several candidates with the same id. The insert walks the list backwards and
// skips ids it already has, so without this step the last one would win instead.
void StockMovementsController::record(const QList<StockMovementRow>& candidates) {
    QList<StockMovementRow> rows;
    QSet<QString> fresh;
    for (const StockMovementRow& r : candidates) {
        if (fresh.contains(r.movement.id)) continue;
        fresh.insert(r.movement.id);
        rows.append(r);
    }
    if (rows.isEmpty()) return;
    // The first of the block is the newest; ids already stored are left out there.
    insertStockMovements(*container_.read(localDatabaseProvider), rows);
    // Reached only when the insert did not throw. It is also sent when each id was already stored,
    // so listeners should read it as a cue to reload, not as proof of a new row.
    Q_EMIT changed();
}

}  // namespace dovrel
