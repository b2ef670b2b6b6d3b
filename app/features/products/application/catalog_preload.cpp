/*
 * Reads a big catalog on a worker with a connection of its own while a first page, read at once,
 * stands in for it. readAhead may fetch that page early; begin uses it if the branch and the store
 * are still the same, or reads it again, then marks the catalog not whole and starts the worker.
 * It becomes whole again when the worker's result arrives, when finish is called or when an owner
 * asks through take before that. The worker hands its result back by a queued call, so the members
 * change on the object's own thread.
 */
#include "features/products/application/catalog_preload.h"

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_read_snapshot.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/should_seed_mock_data.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/all_category.h"
#include "features/products/products_log.h"

#include <QDebug>
#include <QStringList>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

namespace dovrel {

namespace {

// Whether the store holds more than that many products: counted no further.
bool holdsMoreThan(SqliteDatabase& db, int products) {
    // The inner LIMIT stops the count one row past the bound: for 2000 at most 2001 rows are
    // counted, and 2001 says yes while exactly 2000 says no.
    const std::optional<DbRow> row = db.queryFirst(
        QStringLiteral("SELECT count(*) AS n FROM (SELECT 1 FROM products LIMIT ?)"),
        {SqlValue(static_cast<std::int64_t>(products) + 1)});
    return row && row->requiredInt(QStringLiteral("n")) > products;
}

}  // namespace

CatalogPreload::CatalogPreload(ProviderContainer& container, int bigCatalog)
    : container_(container), bigCatalog_(bigCatalog) {
    worker_.setMaxThreadCount(1);
    // The window comes first: the worker runs when the window's thread waits.
    worker_.setThreadPriority(QThread::IdlePriority);
}

// exists asks without building, so the check does not itself make the owners it looks for.
bool CatalogPreload::mayPreload(const std::shared_ptr<SqliteDatabase>& db) const {
    // An owner built already read the store itself.
    return db && !db->inTransaction() && !shouldSeedMockData(container_) &&
           !container_.exists(productCatalogProvider) &&
           !container_.exists(productInventoryProvider);
}

// A result without a page means that there is nothing to preload: the catalog is not big, or one
// of its tables could not be read.
CatalogPreload::PageRead CatalogPreload::readFirstPage(SqliteDatabase& db, int bigCatalog,
                                                       const QString& branchId) {
    PageRead read;
    read.branchId = branchId;
    if (!holdsMoreThan(db, bigCatalog)) return read;
    StoredCatalog page = readStoredCatalog(db, kFirstPage);
    if (page.unreadCategories.wholeTable || page.unreadProducts.wholeTable) return read;
    QStringList ids;
    ids.reserve(page.products.size());
    for (const Product& p : page.products) ids << p.id;
    read.quantities = readBranchQuantities(db, branchId, ids);
    read.page = std::move(page);
    return read;
}

void CatalogPreload::readAhead() {
    if (begun_ || ahead_.isValid()) return;
    const std::shared_ptr<SqliteDatabase> db =
        container_.read(localDatabaseProvider)->operationalDatabase();
    if (!mayPreload(db)) return;
    // Copied here because the task runs on a pool thread, where it uses neither the container nor
    // this object's members.
    const QString path = db->path();
    const QString branchId = container_.read(selectedBranchProvider).state();
    const int bigCatalog = bigCatalog_;
    ahead_ = QtConcurrent::run(backgroundPool(), [path, branchId, bigCatalog] {
        const std::unique_ptr<SqliteDatabase> sql = SqliteDatabase::openForReadingHere(path);
        const SqliteReadSnapshot snapshot(*sql);
        return readFirstPage(*sql, bigCatalog, branchId);
    });
}

void CatalogPreload::begin() {
    if (begun_) return;
    // Set before the checks, so a begin that is turned down is not tried again.
    begun_ = true;
    const std::shared_ptr<SqliteDatabase> db =
        container_.read(localDatabaseProvider)->operationalDatabase();
    if (!mayPreload(db)) return;
    try {
        const QString branchId = container_.read(selectedBranchProvider).state();
        std::optional<PageRead> read;
        if (ahead_.isValid() && !aheadStale_) {
            try {
                // Waits for a read still under way, and throws here what the task threw.
                read = ahead_.result();
            } catch (const std::exception& e) {
                qCDebug(logProducts, "the first page read ahead failed; read again: %s", e.what());
            }
            if (read && read->branchId != branchId) read.reset();
        }
        if (!read) read = readFirstPage(*db, bigCatalog_, branchId);
        if (!read->page) return;
        firstPage_ = BranchProducts(std::make_shared<CatalogIndex>(read->page->products),
                                    std::move(read->quantities));
        categories_ = withAllCategory(read->page->categories);
    } catch (const std::exception& e) {
        qCWarning(logProducts, "the catalog's first page cannot be read; it is read whole: %s",
                  e.what());
        return;
    }
    // Changed once the first page is held; the early returns above leave the catalog whole, so the
    // owners read the store themselves.
    whole_ = false;
    // Another branch's quantities are not in the page.
    selected_ = ProviderWatch<SelectedBranchNotifier>(container_, selectedBranchProvider, this,
                                                      [this](SelectedBranchNotifier&) { finish(); });
    start(db->path());
}

// The worker's task uses this object to post its result, so it must end first; a result still
// queued is dropped by Qt with the object.
CatalogPreload::~CatalogPreload() {
    worker_.waitForDone();
    if (ahead_.isValid()) ahead_.waitForFinished();
}

void CatalogPreload::start(const QString& path) {
    // Shared by the task and the queued call. If reading the stock fails after the catalog was
    // read, the catalog is still handed over.
    auto read = std::make_shared<WorkerRead>();
    worker_.start([this, path, read] {
        try {
            const std::unique_ptr<SqliteDatabase> sql = SqliteDatabase::openForReadingHere(path);
            // The products and their quantities of one moment.
            const SqliteReadSnapshot snapshot(*sql);
            read->catalog = readStoredCatalog(*sql);
            read->stock = readStoredBranchStock(*sql);
        } catch (const std::exception& e) {
            // Whatever is missing is read by its owner.
            qCWarning(logProducts, "the catalog could not be read on a worker: %s", e.what());
        }
        // This object waits for the worker before it goes.
        QMetaObject::invokeMethod(this, [this, read] { ended(read); }, Qt::QueuedConnection);
    });
}

void CatalogPreload::ended(std::shared_ptr<WorkerRead> read) {
    if (whole_) return;  // given up: the owners read the store themselves
    // A rewrite that came while the worker was reading replaces its catalog; the stock it read is
    // kept.
    if (rewritten_) read->catalog = std::exchange(rewritten_, std::nullopt);
    read_ = std::move(read);
    whole_ = true;
    Q_EMIT changed();
}

// Before begin this just marks a page read ahead as stale. Afterwards the new catalog replaces the
// worker's, at once if that has arrived, or in ended if it has not.
void CatalogPreload::storeRewritten(StoredCatalog catalog) {
    aheadStale_ = true;
    if (!begun_ || catalogTaken_) return;
    if (read_) {
        read_->catalog = std::move(catalog);
    } else if (!whole_) {
        rewritten_ = std::move(catalog);
    }
}

void CatalogPreload::finish() {
    if (whole_) return;
    whole_ = true;
    Q_EMIT changed();
}

void CatalogPreload::giveUp() {
    if (whole_) return;
    whole_ = true;
    QTimer::singleShot(0, this, [this] { Q_EMIT changed(); });
}

bool CatalogPreload::mayTake() const {
    // Inside a transaction the owner must see its uncommitted rows.
    const std::shared_ptr<SqliteDatabase> db =
        container_.read(localDatabaseProvider)->operationalDatabase();
    return read_ && db && !db->inTransaction();
}

// giveUp comes first: with the worker still reading, it makes the catalog whole, and ended then
// drops the late result. taken is set even when nothing is given, so a second request for the same
// kind gets nothing.
template <typename Read>
std::optional<Read> CatalogPreload::take(std::optional<Read> WorkerRead::*kept, bool& taken) {
    giveUp();
    // mayTake is tested before read_ is dereferenced, since read_ is null until the worker's
    // result has arrived.
    const bool given = !taken && mayTake() && ((*read_).*kept).has_value();
    taken = true;
    if (!given) return std::nullopt;
    return std::move((*read_).*kept);
}

std::optional<StoredCatalog> CatalogPreload::takeCatalog() {
    return take(&WorkerRead::catalog, catalogTaken_);
}

std::optional<StoredBranchStock> CatalogPreload::takeBranchStock() {
    return take(&WorkerRead::stock, stockTaken_);
}

}  // namespace dovrel
