/*
 * Runs a product import at once when no store is open, otherwise on a worker. start() prepares the
 * job on the calling thread, write() commits it over its own connection, and finish() publishes
 * the result back on the runner's thread. running_ is set from start() to finish() and is what
 * refuses a second import. The worker touches no member: it gets the path and the job as arguments
 * and hands back a Work through the promise.
 */
#include "features/products/application/product_import_runner.h"

#include "core/database/document_branch_gate.h"
#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "features/products/application/products_providers.h"
#include "features/products/products_log.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace dovrel {

struct ProductImportRunner::Running {
    ProductCatalogController::ImportJob job;
    QFutureWatcher<Work>* watcher = nullptr;  // a child, deleted later: it is still emitting
};

ProductImportRunner::ProductImportRunner(ProviderContainer& container) : container_(container) {}

ProductImportRunner::~ProductImportRunner() {
    // finish() no longer runs after this, so an import that ends here emits neither committed nor
    // failed.
    if (running_) running_->watcher->waitForFinished();
}

bool ProductImportRunner::start(const QList<ProductImportRow>& rows, const QString& branchId) {
    if (running_) return false;
    ProductCatalogController& catalog = container_.read(productCatalogProvider);
    const std::shared_ptr<SqliteDatabase> store =
        container_.read(localDatabaseProvider)->operationalDatabase();
    if (!store) {
        ProductCatalogController::ImportOutcome outcome;
        // True from this path means that the rows were taken on, not that they were imported: the
        // outcome has already been emitted.
        try {
            outcome = catalog.importRows(rows, branchId);
        } catch (const std::exception& e) {
            qCWarning(logProducts, "the import failed: %s", e.what());
            Q_EMIT failed();
            return true;
        }
        Q_EMIT committed(outcome);
        return true;
    }
    auto running = std::make_unique<Running>();
    // Prepared before running_ is set, so that a throw for a bad price leaves no import marked as
    // running.
    running->job = catalog.prepareImport(rows, branchId);
    running->watcher = new QFutureWatcher<Work>(this);
    running_ = std::move(running);
    QFutureWatcher<Work>* watcher = running_->watcher;
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this, watcher](int value) {
        // The pointers are compared because a watcher awaiting deletion must not report progress
        // for a later import.
        if (running_ && running_->watcher == watcher) {
            Q_EMIT progressed(value, watcher->progressMaximum());
        }
    });
    connect(watcher, &QFutureWatcherBase::finished, this, &ProductImportRunner::finish);
    // The future is set after the connections, or a quick worker's signals could be missed.
    watcher->setFuture(QtConcurrent::run(backgroundPool(), &ProductImportRunner::write,
                                         store->path(), running_->job));
    Q_EMIT changed();
    return true;
}

void ProductImportRunner::write(QPromise<Work>& promise, const QString& storePath,
                                const ProductCatalogController::ImportJob& job) {
    Work work;
    try {
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(storePath);
        keepDocumentBranchGate(*db);
        // Declared after the connection, so it is destroyed first, while the connection is still
        // open.
        SqliteTransaction transaction(*db);
        work.plan = ProductCatalogController::writeImport(
            *db, job, [&](qsizetype written, qsizetype total) {
                // The total comes only with the reports, so the report for 0 rows sets the range:
                // with 250 rows it is 0 to 250, and later reports only move the value.
                if (written == 0) promise.setProgressRange(0, static_cast<int>(total));
                promise.setProgressValue(static_cast<int>(written));
            });
        transaction.commit();
        // Set after commit() has returned, so that a commit that throws counts as a failure.
        work.committed = true;
    } catch (const std::exception& e) {
        work.failure = QString::fromUtf8(e.what());
    } catch (...) {
        work.failure = QStringLiteral("an unknown error");
    }
    if (work.committed) {
        // A failure here does not undo the import: it stays committed and the index goes on as
        // null.
        try {
            // Here rather than on the window's thread, which only adopts it.
            work.index = std::make_shared<CatalogIndex>(work.plan.products);
        } catch (const std::exception& e) {
            qCWarning(logProducts, "the imported catalog cannot be indexed here: %s", e.what());
        }
    }
    // Added on the failure paths too, because finish() takes a result before it looks at
    // committed.
    promise.addResult(std::move(work));
}

void ProductImportRunner::finish() {
    // Moved out first, so that isRunning() is already false for whoever hears the signals below.
    const std::unique_ptr<Running> done = std::move(running_);
    done->watcher->deleteLater();
    Q_EMIT changed();
    // Taken, not copied: a second holder of the products would make the next edit copy them.
    Work work = done->watcher->future().takeResult();
    if (!work.committed) {
        qCWarning(logProducts, "the import failed and was rolled back: %s",
                  qUtf8Printable(work.failure));
        Q_EMIT failed();
        return;
    }
    // The plan's counts are reported if publishing throws; otherwise finishImport() replaces them.
    ProductCatalogController::ImportOutcome outcome{work.plan.created, work.plan.updated};
    try {
        // The catalog read now, which may be another than the one the import was planned from.
        // The quantities taken for planning are let go first, or publishing them would copy the
        // branch's quantities.
        done->job.quantities = {};
        outcome = container_.read(productCatalogProvider)
                      .finishImport(done->job, work.plan, std::move(work.index));
    } catch (const std::exception& e) {
        // Stored all the same: the catalog is built again from the store.
        qCWarning(logProducts, "the imported catalog cannot be published: %s", e.what());
        container_.invalidate(productCatalogProvider);
        container_.invalidate(productInventoryProvider);
    }
    Q_EMIT committed(outcome);
}

}  // namespace dovrel
