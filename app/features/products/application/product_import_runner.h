#pragma once

#include "core/state/controller.h"
#include "features/products/application/product_catalog_controller.h"

#include <QFutureWatcher>
#include <QPromise>

#include <memory>

namespace dovrel {

class ProviderContainer;

// Commits a product import on a worker thread through a connection of its own to the store, so
// that the window keeps running and reading meanwhile: one transaction, or nothing. One import
// at a time; while it runs the catalog refuses every other change (CatalogBusyError), which the
// import would write over. Writes of other records from the window's thread wait for its commit
// (the store's busy timeout). Once committed, the worker indexes the plan's products and the
// window's thread publishes the plan with the branch's quantities: nothing is read back. Lives
// apart from the catalog, so that an import outlives a catalog rebuilt meanwhile and is published
// into the new one.
class ProductImportRunner final : public Controller {
    Q_OBJECT

public:
    explicit ProductImportRunner(ProviderContainer& container);
    // Waits for a running worker: it holds copies and its own connection only.
    ~ProductImportRunner() override;

    bool isRunning() const { return running_ != nullptr; }

    // Starts importing the rows into the branch's catalog; false, with nothing started, while
    // an import runs. Throws std::invalid_argument for a price that is not finite. Without an
    // open store the catalog takes the rows at once, and the outcome is told before this returns.
    bool start(const QList<ProductImportRow>& rows, const QString& branchId);

Q_SIGNALS:
    // How many of the rows to write are written, and of how many.
    void progressed(int written, int total);
    // The catalog and the quantities are published by now.
    void committed(const dovrel::ProductCatalogController::ImportOutcome& outcome);
    // Nothing changed; the reason is logged.
    void failed();

private:
    struct Work {
        bool committed = false;
        ProductImportPlan plan;
        std::shared_ptr<CatalogIndex> index;  // over plan.products
        QString failure;
    };
    struct Running;
    static void write(QPromise<Work>& promise, const QString& storePath,
                      const ProductCatalogController::ImportJob& job);
    void finish();

    ProviderContainer& container_;
    std::unique_ptr<Running> running_;
};

}  // namespace dovrel
