#pragma once

#include "core/state/controller.h"
#include "core/state/provider_watch.h"
#include "features/branches/application/selected_branch_notifier.h"
#include "features/products/data/stored_branch_stock.h"
#include "features/products/data/stored_catalog.h"
#include "features/products/domain/branch_products.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace dovrel {

class ProviderContainer;

// A big catalog is read on a worker while the counter comes up; meanwhile the counter shows its
// first page, read here at once with the selected branch's quantities, and every category. The
// catalog's owners (ProductCatalogController, ProductInventoryNotifier) stay whole: the first of
// them to be built takes what the worker read, or reads the store itself as before when the
// worker has not ended, a transaction is open, or the worker could not read; a read not taken is
// dropped. Only the counter begins it; a catalog nobody began, a small one, a demo store or no
// store is whole from the start. changed() is heard once, when the catalog is whole. UI thread
// only.
class CatalogPreload final : public Controller {
public:
    // A store with more products than `bigCatalog` is read on the worker.
    explicit CatalogPreload(ProviderContainer& container, int bigCatalog = kBigCatalog);
    ~CatalogPreload() override;
    CatalogPreload(const CatalogPreload&) = delete;
    CatalogPreload& operator=(const CatalogPreload&) = delete;

    // Reads the first page and starts the worker, unless the owners are built already; once.
    void begin();
    // Reads the first page on a worker as soon as the store is open, ahead of the counter:
    // begin() then waits only for what is left of that read, and reads the store itself when
    // the branch or the store changed meanwhile. Nothing once begun.
    void readAhead();

    // Whether the owners may be read now without reading the whole store on this thread.
    bool whole() const { return whole_; }
    // Until whole: the first products in catalog order, with the quantities of the branch that
    // was selected then, and the categories, "all" first.
    const BranchProducts& firstPage() const { return firstPage_; }
    const QList<ProductCategory>& categories() const { return categories_; }
    // Waits no longer for the worker: the owners read the store themselves. For a reader that
    // needs the whole catalog at once (a search, another branch).
    void finish();

    // A download rewrote the catalog's tables before an owner was built: what the worker reads
    // or read of them is out of date, and `catalog` is what they hold now.
    void storeRewritten(StoredCatalog catalog);

    // For the owners while they are built, each once: what the worker read, or nothing.
    std::optional<StoredCatalog> takeCatalog();
    std::optional<StoredBranchStock> takeBranchStock();

    static constexpr int kBigCatalog = 2000;
    static constexpr int kFirstPage = 100;

private:
    struct WorkerRead {
        std::optional<StoredCatalog> catalog;
        std::optional<StoredBranchStock> stock;
    };
    // The first page of one branch, when the store holds a big catalog.
    struct PageRead {
        QString branchId;
        std::optional<StoredCatalog> page;
        QHash<QString, qint64> quantities;
    };
    static PageRead readFirstPage(SqliteDatabase& db, int bigCatalog, const QString& branchId);
    // Whether the store may be preloaded at all: a store, no transaction, no demo, no owner.
    bool mayPreload(const std::shared_ptr<SqliteDatabase>& db) const;
    void start(const QString& path);
    void ended(std::shared_ptr<WorkerRead> read);
    // An owner is built before the worker ended: whole from now on, heard on a later turn
    // (the owner is being built).
    void giveUp();
    bool mayTake() const;
    // What the worker read of one kind, once, if it may be taken.
    template <typename Read>
    std::optional<Read> take(std::optional<Read> WorkerRead::*kept, bool& taken);

    ProviderContainer& container_;
    const int bigCatalog_;
    bool begun_ = false;
    bool whole_ = true;
    std::shared_ptr<WorkerRead> read_;  // the worker's, once it ended
    std::optional<StoredCatalog> rewritten_;  // for the worker's read once it ends
    bool catalogTaken_ = false;
    bool stockTaken_ = false;
    BranchProducts firstPage_;
    QList<ProductCategory> categories_;
    ProviderWatch<SelectedBranchNotifier> selected_;
    QThreadPool worker_;
    QFuture<PageRead> ahead_;
    bool aheadStale_ = false;  // the store was rewritten after it was read
};

}  // namespace dovrel
