/*
 * Holds the stock quantities per branch in memory and keeps the store's rows in step. On
 * construction it takes the preloaded or stored quantities, then fills in a demo store's seeds,
 * again whenever the branches change. Reads look in state() and fall back to the caller's value.
 * Changes pass through store(), which writes the row or only warns, and then through updateState()
 * or setState(), which shows them to watchers. restore() sets tableUnread_ and unreadPairs_, which
 * decide from then on what is not written.
 */
#include "features/products/application/product_inventory_notifier.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/should_seed_mock_data.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/catalog_index.h"
#include "features/products/domain/seed_stock_rule.h"
#include "features/products/domain/stock_quantity_limit.h"
#include "features/products/products_log.h"
#include "features/settings/application/settings_providers.h"

#include <QDebug>

#include <stdexcept>

namespace dovrel {

// live_ points at the state held by the base class instead of copying it, so its holders see each
// change without being told.
ProductInventoryNotifier::ProductInventoryNotifier(ProviderContainer& container)
    : container_(container),
      seeded_(shouldSeedMockData(container)),
      live_(std::make_shared<LiveBranchStock>(LiveBranchStock{&state()})) {
    // First of all connections, so that watchers see the new version.
    connect(this, &Controller::changed, this, [this] { ++version_; });
    // Comes before any seeding, so that seedBranches() knows which pairs are stored or unread and
    // leaves them alone.
    restore();
    branches_ = ProviderWatch<BranchesController>(
        container, branchesProvider, this,
        [this](BranchesController& branches) { seedBranches(branches.state()); });
    // Covers the branches present now. Calling it again does no harm, because pairs already held
    // are skipped.
    seedBranches(branches_.current().state());
}

// Holders of liveStock() may outlive this object; without the null they would follow a pointer
// into a destroyed state.
ProductInventoryNotifier::~ProductInventoryNotifier() { live_->quantities = nullptr; }

void ProductInventoryNotifier::restore() {
    try {
        std::optional<StoredBranchStock> preloaded;
        // A preload is used only if one exists already. One that has no quantities to give leads
        // to the same read from the store as none.
        if (container_.exists(catalogPreloadProvider)) {
            preloaded = container_.read(catalogPreloadProvider).takeBranchStock();
        }
        StoredBranchStock stored = preloaded
                                       ? std::move(*preloaded)
                                       : readStoredBranchStock(*container_.read(localDatabaseProvider));
        unreadPairs_ = std::move(stored.unreadPairs);
        setState(std::move(stored.quantities));
    } catch (const std::runtime_error& e) {
        // The state stays empty and no single pair is known to be unreadable, so this flag keeps
        // store() from writing to the table at all.
        tableUnread_ = true;
        qCWarning(logProducts, "the stored stock quantities cannot be read; changes stay in memory: %s",
                 e.what());
    }
}

// Seeds are published but never passed to store(), so a seeded quantity gets a row only once a
// change is made to it.
void ProductInventoryNotifier::seedBranches(const QList<Branch>& branches) {
    if (!seeded_) return;
    const QList<Product> seeds = container_.read(catalogRepositoryProvider).products();
    // A copy is filled and published only if a pair was added, so a call that finds nothing
    // missing does not raise the version.
    BranchStockState next = state();
    bool added = false;
    for (const Branch& branch : branches) {
        QHash<QString, qint64>& quantities = next[branch.id];
        for (const Product& p : seeds) {
            // An unread pair is left without a seed, so that readers get their fallback and not a
            // made-up quantity.
            if (quantities.contains(p.id) || unreadPairs_.contains({branch.id, p.id})) continue;
            quantities.insert(p.id, seedStockForBranch(p.stock, branch.id, p.id));
            added = true;
        }
    }
    if (added) setState(std::move(next));
}

// A held 0 is an answer and not a gap: with a fallback of 5, a pair held as 0 gives 0, and a pair
// not held gives 5.
qint64 ProductInventoryNotifier::stockFor(const QString& branchId, const QString& productId,
                                          std::optional<qint64> fallback) const {
    const auto branch = state().constFind(branchId);
    if (branch != state().cend()) {
        const auto quantity = branch->constFind(productId);
        if (quantity != branch->cend()) return *quantity;
    }
    return fallback.value_or(0);
}

// What is read here is not put into state(), so stockFor() may still give another quantity
// afterwards.
qint64 ProductInventoryNotifier::storedStockFor(const QString& branchId, const QString& productId,
                                                std::optional<qint64> fallback) const {
    if (const std::shared_ptr<SqliteDatabase> db =
            container_.read(localDatabaseProvider)->operationalDatabase()) {
        const QHash<QString, qint64> stored = readBranchQuantities(*db, branchId, {productId});
        if (const auto quantity = stored.constFind(productId); quantity != stored.cend()) {
            return *quantity;
        }
    }
    return stockFor(branchId, productId, fallback);
}

void ProductInventoryNotifier::decreaseStock(const QString& branchId, const QString& productId,
                                             int quantity, std::optional<qint64> fallback) {
    decreaseStocks(branchId, {Decrease{productId, quantity, fallback}});
}

// Works in two passes: the loop computes and stores each row, then one update publishes them all.
// A store() that throws leaves before anything is published.
void ProductInventoryNotifier::decreaseStocks(const QString& branchId,
                                              const QList<Decrease>& decreases) {
    // Read once, so that all decreases of one call follow the same rule.
    const bool allowNegative =
        container_.read(operationalSettingsProvider).state().allowNegativeStockSales;
    QList<std::pair<QString, qint64>> next;
    for (const Decrease& d : decreases) {
        // A product named twice takes from what the first left.
        qint64 current = stockFor(branchId, d.productId, d.fallback);
        // The loop runs on to the last match, which is the newest. With 10 in stock, taking 3 and
        // then 4 of the same product gives 7 and then 3.
        for (const auto& [id, quantity] : next) {
            if (id == d.productId) current = quantity;
        }
        // Widened before the sign is turned, since negating the lowest int would overflow. With 2
        // in stock, taking 5 gives -3, which becomes 0 unless negative stock is allowed.
        qint64 left = stockPlus(current, -qint64{d.quantity});
        if (!allowNegative && left < 0) left = 0;
        store(branchId, d.productId, left);
        next.append({d.productId, left});
    }
    if (next.isEmpty()) return;
    updateState([&](BranchStockState& stock) {
        QHash<QString, qint64>& branch = stock[branchId];
        // In list order, so for a product named twice the later quantity stays.
        for (const auto& [id, quantity] : next) branch.insert(id, quantity);
    });
}

// There is no floor here: -3 plus 5 gives 2, and -3 plus 1 stays at -2.
void ProductInventoryNotifier::increaseStock(const QString& branchId, const QString& productId,
                                             int quantity, std::optional<qint64> fallback) {
    write(branchId, productId, stockPlus(stockFor(branchId, productId, fallback), quantity));
}

void ProductInventoryNotifier::setStock(const QString& branchId, const QString& productId,
                                        qint64 quantity) {
    write(branchId, productId, quantity);
}

void ProductInventoryNotifier::setStocks(const QString& branchId,
                                         const QList<std::pair<QString, qint64>>& quantities) {
    // An empty list publishes nothing, so watchers are not woken for no change.
    if (quantities.isEmpty()) return;
    for (const auto& [productId, quantity] : quantities) store(branchId, productId, quantity);
    publishStored(branchId, quantities);
}

// Replaces the quantities of the named products only; the branch's others stay as they are.
void ProductInventoryNotifier::publishStored(const QString& branchId,
                                             const QList<std::pair<QString, qint64>>& quantities) {
    if (quantities.isEmpty()) return;
    updateState([&](BranchStockState& stock) {
        QHash<QString, qint64>& branch = stock[branchId];
        for (const auto& [productId, quantity] : quantities) branch.insert(productId, quantity);
    });
}

void ProductInventoryNotifier::write(const QString& branchId, const QString& productId,
                                     qint64 quantity) {
    // Stored first, so that a write that throws leaves the state as it was.
    store(branchId, productId, quantity);
    updateState([&](BranchStockState& stock) { stock[branchId].insert(productId, quantity); });
}

// The one place where this class decides whether a row is written. When it only warns, it returns
// normally and the caller still publishes, so the change lasts as long as the state in memory.
void ProductInventoryNotifier::store(const QString& branchId, const QString& productId,
                                     qint64 quantity) {
    if (tableUnread_ || unreadPairs_.contains({branchId, productId})) {
        qCWarning(logProducts, "a stock quantity whose stored row could not be read is changed in memory only");
    } else {
        storeBranchQuantity(*container_.read(localDatabaseProvider), branchId, productId,
                            quantity);
    }
}

qint64 shownBranchStock(ProviderContainer& container, const QString& branchId,
                        const QString& productId, qint64 missing) {
    const std::shared_ptr<const CatalogIndex> index = container.read(productCatalogProvider).index();
    // -1 stands for no index as well as for a product not in it. A product with a catalog stock of
    // 12 and no quantity on the branch shows 12, and `missing` is not used.
    const qsizetype at = index ? index->indexOfId(productId) : -1;
    return container.read(productInventoryProvider)
        .stockFor(branchId, productId, at < 0 ? missing : index->products()[at].stock);
}

}  // namespace dovrel
