/*
 * Sets a product's stock by hand together with the movement that explains it. The branch is tested
 * first, then one lambda reads the old quantity, sets the new one and records the movement,
 * normally inside a transaction. When any of it throws, the providers already touched are
 * invalidated, since their memory may be ahead of the store.
 */
#include "features/reports/application/stock_adjustment.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/branches/application/document_branch.h"
#include "features/products/application/products_providers.h"
#include "features/reports/reports_log.h"
#include "features/stock/application/stock_providers.h"

#include <exception>

namespace dovrel {

StockAdjustOutcome adjustStock(ProviderContainer& container, const QString& branchId,
                               const QString& productId, qint64 shownQuantity,
                               qint64 newQuantity, const QString& reason,
                               const std::optional<QString>& note) {
    if (!takesDocuments(container, branchId)) return StockAdjustOutcome::branchGone;
    bool touchedStock = false;
    bool touchedMovements = false;
    const auto work = [&] {
        ProductInventoryNotifier& inventory = container.read(productInventoryProvider);
        // Must come before setStock(), or the movement would start from the new quantity. With 12
        // stored, 10 shown and 9 entered, it runs from 12 to 9.
        const qint64 previousQuantity = inventory.storedStockFor(
            branchId, productId, shownBranchStock(container, branchId, productId, shownQuantity));
        // Raised before the call, so that a setStock() that throws halfway still leads to the
        // invalidation below. The movements flag works the same way.
        touchedStock = true;
        inventory.setStock(branchId, productId, newQuantity);
        touchedMovements = true;
        container.read(stockMovementsProvider)
            .recordAdjustment(branchId, newQuantity, previousQuantity, productId, reason, note);
    };
    try {
        // A false result is taken to mean that the work has not run, so it runs here directly.
        if (!container.read(localDatabaseProvider)
                 ->runInOperationalTransaction([&](SqliteDatabase&) { work(); })) {
            work();
        }
    } catch (const std::exception& e) {
        qCWarning(logReports, "the stock of %s in %s was not set by hand: %s",
                  qUtf8Printable(productId), qUtf8Printable(branchId), e.what());
        // Both read again what the rolled-back transaction left stored.
        if (touchedStock) container.invalidate(productInventoryProvider);
        if (touchedMovements) container.invalidate(stockMovementsProvider);
        return StockAdjustOutcome::notStored;
    }
    return StockAdjustOutcome::stored;
}

}  // namespace dovrel
