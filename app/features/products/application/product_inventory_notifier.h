#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/branches/application/branches_controller.h"
#include "features/products/data/stored_branch_stock.h"
#include "features/products/domain/live_branch_stock.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace dovrel {

// The quantity of each product on each branch. Restored from branch_stock while it is built;
// a demo store fills the seed products' quantities of every branch that has none stored, also
// for branches added later (nothing is ever reset). A real store holds only what was stored:
// readers fall back to the product's stored stock. Each change stores its one row first, then
// publishes; inside a caller's transaction the row joins it, so a caller that rolls back
// afterwards invalidates productInventoryProvider to return to what is stored. A failing write
// is thrown and changes nothing. UI thread only.
class ProductInventoryNotifier final : public StateController<BranchStockState> {
public:
    explicit ProductInventoryNotifier(ProviderContainer& container);
    ~ProductInventoryNotifier() override;

    // The quantities as they are at each moment, for views that must not copy them; empty
    // once this notifier is gone.
    std::shared_ptr<const LiveBranchStock> liveStock() const { return live_; }
    // Raised with every change, before watchers hear of it.
    quint64 version() const { return version_; }

    // The branch's quantity, else the fallback, else 0.
    qint64 stockFor(const QString& branchId, const QString& productId,
                    std::optional<qint64> fallback = std::nullopt) const;
    // The same as stored now, read in the caller's transaction: a download or another till may
    // have written it since this state was read. As held here for a pair the store has no
    // quantity for, or without an open store. Throws what the database throws.
    qint64 storedStockFor(const QString& branchId, const QString& productId,
                          std::optional<qint64> fallback = std::nullopt) const;
    // Quantities are 64-bit; a change that would pass 64 bits stops at the bound (stockPlus).
    // Floors at 0 unless the operational settings allow negative stock (read at this moment).
    void decreaseStock(const QString& branchId, const QString& productId, int quantity,
                       std::optional<qint64> fallback = std::nullopt);
    // One quantity taken per product, as decreaseStock each, published once for
    // all of them.
    struct Decrease {
        QString productId;
        int quantity = 0;
        std::optional<qint64> fallback;
    };
    void decreaseStocks(const QString& branchId, const QList<Decrease>& decreases);
    void increaseStock(const QString& branchId, const QString& productId, int quantity,
                       std::optional<qint64> fallback = std::nullopt);
    // As given, negative included.
    void setStock(const QString& branchId, const QString& productId, qint64 quantity);
    // Each product's quantity as given, stored row by row and published once.
    void setStocks(const QString& branchId, const QList<std::pair<QString, qint64>>& quantities);
    // Quantities another connection to the store has already stored (an import's worker):
    // published as setStocks publishes them, not written again.
    void publishStored(const QString& branchId,
                       const QList<std::pair<QString, qint64>>& quantities);
    // What is never written over: the pairs whose stored row could not be read, or the whole
    // table when it could not be read.
    bool tableUnread() const { return tableUnread_; }
    const QSet<BranchProductKey>& unreadPairs() const { return unreadPairs_; }

private:
    void restore();
    void seedBranches(const QList<Branch>& branches);
    void write(const QString& branchId, const QString& productId, qint64 quantity);
    // Stores the quantities' rows; nothing is published.
    void store(const QString& branchId, const QString& productId, qint64 quantity);

    ProviderContainer& container_;
    bool seeded_ = false;
    bool tableUnread_ = false;  // nothing is written over a table that could not be read
    QSet<BranchProductKey> unreadPairs_;
    ProviderWatch<BranchesController> branches_;
    std::shared_ptr<LiveBranchStock> live_;
    quint64 version_ = 0;
};

// A product's quantity on the branch as the screens show it: the branch's own, else the
// catalog's stock of the product, else `missing` for a product the catalog lacks.
qint64 shownBranchStock(ProviderContainer& container, const QString& branchId,
                        const QString& productId, qint64 missing);

}  // namespace dovrel
