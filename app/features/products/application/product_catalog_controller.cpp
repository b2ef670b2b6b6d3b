/*
 * Holds the categories and products in memory, with an index over the products, and carries
 * changes to the store. An edit refuses to run during an import, publishes the new lists and then
 * writes in one transaction, so memory changes before the store does. An import goes the other way
 * round and publishes after its write. Records created here are marked, so that a list from the
 * server does not drop them. What could not be read at the start is remembered and handed to the
 * later catalog writes. A new index is built in slices on a timer.
 */
#include "features/products/application/product_catalog_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/records_made_here.h"
#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "core/utils/record_changes.h"
#include "features/branches/application/should_seed_mock_data.h"
#include "features/branches/domain/branch.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/all_category.h"
#include "features/products/domain/category_slug.h"
#include "features/products/domain/made_here_merge.h"
#include "features/products/domain/next_free_number.h"
#include "features/products/products_log.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dovrel {

namespace {

// Refuses NaN and infinity. Callers run this before they publish, so a throw leaves the lists and
// the store as they were.
void requireFinite(const Product& p) {
    if (!std::isfinite(p.price) || !std::isfinite(p.cost)) {
        throw std::invalid_argument("a product's price and cost must be finite numbers");
    }
}

// Pads to at least four digits and cuts nothing: 7 gives 0007, and 12345 stays 12345.
QString paddedNumber(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

std::int64_t nowMillis() { return millisSinceEpoch(platform().clock->now()); }

// A new index waits this long before its first slice, so that the start (or the screen that
// changed the catalog) is on screen first; then each slice takes about this long.
constexpr int kIndexWaitMs = 1000;
// 4 ms, well under the 16 ms or so of one frame at 60 Hz, which leaves room for input and painting
// between slices.
constexpr qint64 kIndexSliceNanoseconds = 4'000'000;

}  // namespace

ProductCatalogController::ProductCatalogController(ProviderContainer& container)
    : container_(container) {
    // The timer fires once per start, and its handler starts it again until buildSome reports the
    // index done. The wait of 0 ms lets the event loop run between two slices.
    indexSlices_.setSingleShot(true);
    connect(&indexSlices_, &QTimer::timeout, this, [this] {
        if (ownIndex_ && !ownIndex_->buildSome(kIndexSliceNanoseconds)) indexSlices_.start(0);
    });
    const bool seeded = shouldSeedMockData(container);
    ProductCatalogState initial{{allCategory()}, {}};
    if (seeded) {
        const MockCatalogRepository& seeds = container.read(catalogRepositoryProvider);
        initial = ProductCatalogState{seeds.categories(), seeds.products()};
    }
    // Published before restore, which compares the stored lists with these. It also gives index_ a
    // value, which findByBarcode uses without a check.
    publish(initial);
    restore(initial, seeded);
}

// Takes the stored catalog from the preload if that has one to give, or else reads the store, and
// lets each stored kind replace its part of the initial lists. In a demo store, a kind the store
// lacks is then written from the seeds.
void ProductCatalogController::restore(const ProductCatalogState& initial, bool seeded) {
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    std::optional<StoredCatalog> preloaded;
    // Asked first so that a preload nobody uses is not built just to answer that it has nothing.
    if (container_.exists(catalogPreloadProvider)) {
        preloaded = container_.read(catalogPreloadProvider).takeCatalog();
    }
    const StoredCatalog stored = preloaded ? std::move(*preloaded) : readStoredCatalog(db);
    // Kept because later writes need them: a table that is unread as a whole is not written.
    unreadCategories_ = stored.unreadCategories;
    unreadProducts_ = stored.unreadProducts;
    try {
        productsMadeHere_ = madeHereIds(db, MadeHereKind::product);
        categoriesMadeHere_ = madeHereIds(db, MadeHereKind::category);
    } catch (const std::runtime_error& e) {
        // Without them a download would drop what was made here: none may replace the catalog.
        madeHereUnread_ = true;
        qCWarning(logProducts, "the marks of the catalog records made here cannot be read: %s", e.what());
    }

    // Each kind on its own: what is stored replaces the initial list of that kind.
    ProductCatalogState next = initial;
    if (stored.hasCategories && !unreadCategories_.wholeTable) {
        next.categories = withAllCategory(stored.categories);
    }
    if (stored.hasProducts && !unreadProducts_.wholeTable) next.products = stored.products;
    // If the store changed nothing, the index begun for the initial list is kept.
    if (next != initial) publish(next);

    // Seeds are stored only for a kind the store has nothing of, and only in a demo store.
    const bool seedCategories = seeded && !stored.hasCategories;
    const bool seedProducts = seeded && !stored.hasProducts;
    if (!seedCategories && !seedProducts) return;
    // A failure here is logged and goes no further: the demo lists are already published and stay
    // usable in memory.
    try {
        db.runInOperationalTransaction([&](SqliteDatabase& sql) {
            if (seedCategories) writeCategoriesTable(sql, initial.categories, unreadCategories_);
            if (seedProducts) writeProductsTable(sql, initial.products, unreadProducts_);
        });
    } catch (const std::runtime_error& e) {
        qCWarning(logProducts, "the demo catalog could not be stored: %s", e.what());
    }
}

ProductCatalogController::~ProductCatalogController() {
    // Views may keep the index longer than this controller keeps its list.
    if (ownIndex_) ownIndex_->keepOwnCopy();
}

// Puts new lists in place and, if the products changed, a new index over them. QList copies share
// a buffer until one of them is written to, so an equal address and size mean the products were
// not touched. The test costs the same for a catalog of any size, and renaming a category keeps
// the index.
void ProductCatalogController::publish(ProductCatalogState next) {
    const bool sameProducts = ownIndex_ &&
                              next.products.constData() == state().products.constData() &&
                              next.products.size() == state().products.size();
    // The old index keeps the old list for the views that still hold it.
    if (!sameProducts && ownIndex_) ownIndex_->keepOwnCopy();
    // Holds the old lists and index past the assignment below, so that they are let go through
    // releaseInBackground and not in the middle of the update.
    Replaced replaced{state(), ownIndex_};
    updateState([&](ProductCatalogState& s) {
        s = std::move(next);
        if (sameProducts) return;
        // Made over the list where it now lies in the state; next has been moved from.
        ownIndex_ = CatalogIndex::following(s.products);
        index_ = ownIndex_;
    });
    releaseInBackground(std::move(replaced));
    buildIndexLater();
}

// Starting a running timer sets it back to the full wait, so changes that follow each other
// quickly put the build off until they pause.
void ProductCatalogController::buildIndexLater() {
    if (ownIndex_ && !ownIndex_->isComplete()) indexSlices_.start(kIndexWaitMs);
}

// Takes an index already built over the products in next: follow ties it to the list now in the
// state, and the slice timer is not started. Without such an index the other overload decides
// whether to keep the current one or make a new one.
void ProductCatalogController::publish(ProductCatalogState next,
                                       std::shared_ptr<CatalogIndex> built) {
    if (!built) {
        publish(std::move(next));
        return;
    }
    if (ownIndex_) ownIndex_->keepOwnCopy();
    Replaced replaced{state(), ownIndex_};
    updateState([&](ProductCatalogState& s) {
        s = std::move(next);
        built->follow(s.products);
        ownIndex_ = std::move(built);
        index_ = ownIndex_;
    });
    releaseInBackground(std::move(replaced));
}

// Changes one product and its index entries and keeps the rest of the index, where publish would
// start a new one. Returns false with the list unchanged when the id is unknown or ids repeat;
// updateProduct then goes over the whole list.
bool ProductCatalogController::replaceInPlace(const Product& product) {
    // Whether ids repeat is known only to a whole index.
    if (ownIndex_) ownIndex_->complete();
    const qsizetype i = ownIndex_ ? ownIndex_->indexOfId(product.id) : -1;
    if (i < 0 || ownIndex_->hasDuplicateIds()) return false;
    // A copy, because the element is overwritten before the index is told what it held.
    const Product before = state().products[i];
    updateState([&](ProductCatalogState& s) {
        s.products[i] = product;
        ownIndex_->replaced(i, before);
    });
    return true;
}

// Writes whole tables, those chosen by the bits of tables, and runs alongside in the same
// transaction, so that its writes are kept or undone together with them. When no store is open,
// alongside is called with null, for the part of its work that memory needs as well.
void ProductCatalogController::persist(const std::function<void(SqliteDatabase*)>& alongside,
                                       Tables tables) {
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    const bool writeCategories = (tables & categoryTable) != 0;
    const bool writeProducts = (tables & productTable) != 0;
    const bool open = db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        if ((writeCategories && unreadCategories_.wholeTable) ||
            (writeProducts && unreadProducts_.wholeTable)) {
            qCWarning(logProducts, "a catalog table that could not be read is not written; its changes stay "
                     "in memory");
        }
        if (writeCategories && !unreadCategories_.wholeTable) {
            writeCategoriesTable(sql, state().categories, unreadCategories_);
        }
        if (writeProducts && !unreadProducts_.wholeTable) {
            writeProductsTable(sql, state().products, unreadProducts_);
        }
        if (alongside) alongside(&sql);
    });
    if (!open && alongside) alongside(nullptr);
}

// Replaces the given lists with the server's but keeps the records made here that the server
// lacks; a list not given stays as it is. keepMadeHere also collects the ids made here that the
// server now holds, and their marks are dropped at the end.
void ProductCatalogController::replaceFromServer(
    const std::optional<QList<ProductCategory>>& categories,
    const std::optional<QList<Product>>& products) {
    if (!categories && !products) return;
    refuseWhileImporting();
    if (madeHereUnread_) {
        throw std::runtime_error("the catalog records made here are not known; the server's "
                                 "lists would drop them");
    }
    // All prices are checked before anything changes, so a single NaN refuses the download as a
    // whole.
    if (products) {
        for (const Product& p : *products) requireFinite(p);
    }
    QStringList namedCategories;
    QStringList namedProducts;
    std::optional<QList<ProductCategory>> nextCategories;
    std::optional<QList<Product>> nextProducts;
    if (categories) {
        nextCategories = withAllCategory(keepMadeHere(*categories, state().categories,
                                                      categoriesMadeHere_, namedCategories));
    }
    if (products) {
        // A list that names a product twice holds its later record, as the store does.
        nextProducts = keepMadeHere(lastOfEachId(*products), state().products,
                                    productsMadeHere_, namedProducts);
    }
    ProductCatalogState next = state();
    if (nextCategories) next.categories = std::move(*nextCategories);
    if (nextProducts) next.products = std::move(*nextProducts);
    publish(std::move(next));
    // One bit for each list given: with products alone, the categories table is not written.
    const int tables = (categories ? categoryTable : 0) | (products ? productTable : 0);
    persist(
        [&](SqliteDatabase* sql) {
            // Without a store there are no stored marks to remove; those in memory are still
            // dropped below.
            if (!sql) return;
            forgetMadeHere(*sql, MadeHereKind::category, namedCategories);
            forgetMadeHere(*sql, MadeHereKind::product, namedProducts);
        },
        static_cast<Tables>(tables));
    // Reached once the transaction went through. Had it thrown, the ids would still count as made
    // here, and the next list would not drop their records.
    for (const QString& id : namedCategories) categoriesMadeHere_.remove(id);
    for (const QString& id : namedProducts) productsMadeHere_.remove(id);
}

// Brings a planned download into memory and writes nothing; writeCatalogDownload stores its rows.
// A plan without changes returns before the checks, so it passes during an import too.
void ProductCatalogController::adoptDownload(const CatalogDownload& plan) {
    if (!plan.changes()) return;
    refuseWhileImporting();
    if (madeHereUnread_) {
        throw std::runtime_error("the catalog records made here are not known; the server's "
                                 "lists would drop them");
    }
    if (plan.categories || plan.products) {
        ProductCatalogState next = state();
        if (plan.categories) next.categories = *plan.categories;
        if (plan.products) next.products = *plan.products;
        // The plan's index describes the plan's products, so it is handed over with them. A plan
        // of categories alone passes null, and the current index stays.
        publish(std::move(next), plan.products ? plan.index : nullptr);
    }
    for (const QString& id : plan.namedCategories) categoriesMadeHere_.remove(id);
    for (const QString& id : plan.namedProducts) productsMadeHere_.remove(id);
}

// Writes just the rows named in changes, where persist writes whole tables, so a single edit does
// not cost a pass over the catalog. alongside is called as in persist: inside the transaction, or
// with null when no store is open.
void ProductCatalogController::persistRows(
    const CatalogRowChanges& changes, const std::function<void(SqliteDatabase*)>& alongside) {
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    const bool open = db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        warnAboutUnreadTables();
        writeCatalogRows(sql, changes, unreadCategories_, unreadProducts_);
        if (alongside) alongside(&sql);
    });
    if (!open && alongside) alongside(nullptr);
}

void ProductCatalogController::warnAboutUnreadTables() const {
    if (unreadCategories_.wholeTable || unreadProducts_.wholeTable) {
        qCWarning(logProducts, "a catalog table that could not be read is not written; its changes stay "
                 "in memory");
    }
}

void ProductCatalogController::replaceProducts(const QList<Product>& products) {
    replaceFromServer(std::nullopt, products);
}

void ProductCatalogController::replaceCategories(const QList<ProductCategory>& categories) {
    replaceFromServer(categories, std::nullopt);
}

// Appends the product, then stores its row, its mark and the branch's quantity while one
// transaction is open. product.stock and branchQuantity are separate figures and may differ, as
// they can for a quick product.
void ProductCatalogController::addProduct(const Product& product, const QString& branchId,
                                          qint64 branchQuantity) {
    refuseWhileImporting();
    requireFinite(product);
    ProductCatalogState next = state();
    next.products.append(product);
    publish(std::move(next));
    persistRows({.products = {product}}, [&](SqliteDatabase* sql) {
        if (sql) markMadeHere(*sql, MadeHereKind::product, product.id);
        // Called whether or not sql is null, so that the branch gets its quantity without a store
        // too.
        container_.read(productInventoryProvider).setStock(branchId, product.id, branchQuantity);
    });
    // Follows the write, so a throw above leaves the id unmarked in memory.
    productsMadeHere_.insert(product.id);
}

void ProductCatalogController::createProduct(const Product& product, const QString& branchId) {
    addProduct(product, branchId, product.stock);
}

void ProductCatalogController::updateProduct(const Product& product, const QString& branchId) {
    refuseWhileImporting();
    requireFinite(product);
    if (!replaceInPlace(product)) {
        ProductCatalogState next = state();
        // Covers what replaceInPlace declines: if two products share the id, both are replaced.
        std::replace_if(
            next.products.begin(), next.products.end(),
            [&](const Product& p) { return p.id == product.id; }, product);
        publish(std::move(next));
    }
    persistRows({.products = {product}}, [&](SqliteDatabase*) {
        container_.read(productInventoryProvider).setStock(branchId, product.id, product.stock);
    });
}

// The id is taken by value, so it stays valid even if the caller passed a string from the list
// that publish replaces. Quantities on the branches are not removed here, which is why
// nextProductNumber looks at them as well.
void ProductCatalogController::deleteProduct(QString id) {
    refuseWhileImporting();
    ProductCatalogState next = state();
    next.products.removeIf([&](const Product& p) { return p.id == id; });
    publish(std::move(next));
    persistRows({.deletedProducts = {id}});
}

void ProductCatalogController::deleteProducts(const QStringList& ids) {
    if (ids.isEmpty()) return;
    refuseWhileImporting();
    // With a set, one pass is enough for many ids: 500 ids in 10,000 products take 10,000 lookups
    // and not up to 5 million comparisons.
    const QSet<QString> gone(ids.cbegin(), ids.cend());
    ProductCatalogState next = state();
    next.products.removeIf([&](const Product& p) { return gone.contains(p.id); });
    publish(std::move(next));
    persistRows({.deletedProducts = ids});
}

// Applies the same changes to each chosen product and writes those rows alone. Ids that match no
// product are passed over.
void ProductCatalogController::changeProducts(const QStringList& ids,
                                              const Product::Changes& changes) {
    if (ids.isEmpty()) return;
    refuseWhileImporting();
    const QSet<QString> chosen(ids.cbegin(), ids.cend());
    ProductCatalogState next = state();
    CatalogRowChanges rows;
    // Iterating by non-const reference detaches next.products from the state's list. The old list
    // stays intact for those who still hold it, and publish sees another buffer and makes a new
    // index.
    for (Product& p : next.products) {
        if (!chosen.contains(p.id)) continue;
        p = p.copyWith(changes);
        rows.products << p;
    }
    publish(std::move(next));
    persistRows(rows);
}

void ProductCatalogController::changeCategoryForProducts(const QStringList& ids,
                                                         const QString& categoryId) {
    Product::Changes changes;
    changes.categoryId = categoryId;
    changeProducts(ids, changes);
}

void ProductCatalogController::toggleProducts(const QStringList& ids, bool isActive) {
    Product::Changes changes;
    changes.isActive = isActive;
    changeProducts(ids, changes);
}

// Finds a number whose id, the prefix and the number, is used by no product in memory, no stored
// row that could not be read and no quantity on a branch. The search is given the count plus one
// to begin with: 4 for a catalog of 3 products.
int ProductCatalogController::nextProductNumber(const QString& idPrefix) const {
    QSet<QString> taken;
    taken.reserve(state().products.size() + unreadProducts_.ids.size());
    for (const Product& p : state().products) taken.insert(p.id);
    for (const SqlValue& id : unreadProducts_.ids) {
        // A stored id may be of another SQL type; just the text ones can equal an id made from a
        // prefix.
        if (const auto* text = std::get_if<QString>(&id)) taken.insert(*text);
    }
    // An id with a quantity on some branch belonged to a product that was deleted: taking it
    // again would hand that product's stock to the new one.
    const BranchStockState& quantities = container_.read(productInventoryProvider).state();
    const auto isTaken = [&](const QString& id) {
        if (taken.contains(id)) return true;
        for (const auto& branch : quantities) {
            if (branch.contains(id)) return true;
        }
        return false;
    };
    return nextFreeNumber(idPrefix, static_cast<int>(state().products.size()) + 1, isTaken);
}

// Adds a copy of a product under a new id, sku and barcode, with the source's stock as the
// branch's quantity. For n = 12 and the barcode 6281 the copy gets dup-prod-12, DUP-0012 and
// 62812. An unknown id gives nothing and changes nothing.
std::optional<Product> ProductCatalogController::duplicateProduct(const QString& id,
                                                                  const QString& branchId) {
    const QList<Product>& products = state().products;
    const auto source = std::find_if(products.cbegin(), products.cend(),
                                     [&](const Product& p) { return p.id == id; });
    if (source == products.cend()) return std::nullopt;

    const int n = nextProductNumber(QStringLiteral("dup-prod-"));
    // source points into the list that addProduct replaces, so everything is read through it
    // before that call.
    Product copy = *source;
    copy.id = QStringLiteral("dup-prod-") + QString::number(n);
    copy.sku = QStringLiteral("DUP-") + paddedNumber(n);
    copy.barcode = source->barcode + QString::number(n % 10);
    copy.nameAr = source->nameAr + QStringLiteral(" نسخة");
    copy.nameEn = source->nameEn + QStringLiteral(" Copy");
    copy.isNew = true;
    addProduct(copy, branchId, copy.stock);
    return copy;
}

Product ProductCatalogController::addQuickProduct(const QuickProduct& quick) {
    const int n = nextProductNumber(QStringLiteral("quick-prod-"));
    Product p;
    p.id = QStringLiteral("quick-prod-") + QString::number(n);
    p.sku = QStringLiteral("QCK-") + paddedNumber(n);
    p.barcode = quick.barcode.trimmed();
    p.nameAr = quick.name.trimmed();
    // The single name entered serves both languages.
    p.nameEn = p.nameAr;
    p.categoryId = quick.categoryId;
    p.unitNameAr = QStringLiteral("حبة");
    p.unitNameEn = QStringLiteral("حبة");
    p.price = quick.price;
    p.cost = quick.cost;
    // Stock on the product itself is set for the main branch alone: 8 pieces for another branch
    // give 0 here, and the 8 go to that branch through addProduct below.
    p.stock = quick.branchId == Branch::mainBranchId ? quick.quantity : 0;
    p.minStock = 5;
    p.isActive = true;
    p.isNew = true;
    // Cheap to keep, since the lists are shared and not copied, and it is what the catch block
    // goes back to.
    const ProductCatalogState before = state();
    try {
        addProduct(p, quick.branchId, quick.quantity);
    } catch (...) {
        // Made to be sold at once: one that was not stored is not offered either, and a retry
        // does not find a twin with the same barcode.
        publish(before);
        throw;
    }
    return p;
}

// Runs an import in one call: prepareImport takes a snapshot, writeImport stores the result in one
// transaction, and finishImport publishes it. If the write throws, the lists in memory are still
// the old ones, because publishing comes last.
ProductCatalogController::ImportOutcome ProductCatalogController::importRows(
    const QList<ProductImportRow>& rows, const QString& branchId) {
    if (rows.isEmpty()) return {};
    refuseWhileImporting();
    const ImportJob job = prepareImport(rows, branchId);
    ProductImportPlan plan;
    const bool open = container_.read(localDatabaseProvider)
                          ->runInOperationalTransaction([&](SqliteDatabase& sql) {
                              warnAboutUnreadTables();
                              plan = writeImport(sql, job);
                          });
    // With no store open the same plan is made without writing, and the import is kept in memory.
    if (!open) plan = planImport(job);
    return finishImport(job, plan);
}

// Gathers what planning and writing need into one value, so that writeImport works from the job
// and its connection and reads no member of this controller. The lists in it are shared copies; a
// later edit of the state detaches and leaves the job's as they were.
ProductCatalogController::ImportJob ProductCatalogController::prepareImport(
    const QList<ProductImportRow>& rows, const QString& branchId) const {
    for (const ProductImportRow& row : rows) {
        if (!std::isfinite(row.salePrice) || !std::isfinite(row.purchasePrice)) {
            throw std::invalid_argument("an imported price must be a finite number");
        }
    }
    const ProductInventoryNotifier& inventory = container_.read(productInventoryProvider);
    ImportJob job{.rows = rows,
                  .branchId = branchId,
                  .catalog = state(),
                  .quantities = inventory.state(),
                  .unreadProductIds = {},
                  .unreadCategories = unreadCategories_,
                  .unreadProducts = unreadProducts_,
                  .stockUnread = inventory.tableUnread(),
                  .unreadStockPairs = inventory.unreadPairs()};
    for (const SqlValue& id : unreadProducts_.ids) {
        if (const auto* text = std::get_if<QString>(&id)) job.unreadProductIds.insert(*text);
    }
    return job;
}

// Works out what the rows create and change, without writing. The predicate adds the ids that the
// product list cannot show; the products themselves are passed beside it.
ProductImportPlan ProductCatalogController::planImport(const ImportJob& job) {
    // An id with a stored row we could not read, or with a quantity left by a deleted
    // product, is not taken again.
    const auto isTaken = [&](const QString& id) {
        if (job.unreadProductIds.contains(id)) return true;
        for (const auto& branch : job.quantities) {
            if (branch.contains(id)) return true;
        }
        return false;
    };
    return planProductImport(job.catalog.categories, job.catalog.products, job.rows, job.branchId,
                             isTaken);
}

// Writes new categories, products, marks and quantities over the caller's transaction, and returns
// the plan for finishImport. The optional callback hears the progress in rows: 5000 products and
// 5000 quantities make a total of 10000, reported as 0, 2000, 4000, 5000, 7000, 9000 and 10000.
ProductImportPlan ProductCatalogController::writeImport(
    SqliteDatabase& db, const ImportJob& job,
    const std::function<void(qsizetype written, qsizetype total)>& written) {
    ProductImportPlan plan = planImport(job);
    QList<std::pair<QString, qint64>> quantities;
    // If the stock table could not be read, no quantity is stored; otherwise just the pairs whose
    // own row was unread are left out. finishImport publishes them all the same.
    if (!job.stockUnread) {
        quantities.reserve(plan.branchQuantities.size());
        for (const auto& pair : plan.branchQuantities) {
            if (!job.unreadStockPairs.contains({job.branchId, pair.first})) quantities.append(pair);
        }
    }
    if (quantities.size() != plan.branchQuantities.size()) {
        qCWarning(logProducts, "stock quantities whose stored rows could not be read are changed in memory only");
    }
    const qsizetype total = plan.writtenProducts.size() + quantities.size();
    qsizetype done = 0;
    const auto report = [&](qsizetype more) {
        done += more;
        if (written) written(done, total);
    };
    // Tells the total before the first slice is written.
    report(0);
    // In slices, so that the one transaction can tell how far it has come.
    constexpr qsizetype slice = 2000;
    // New categories go in first and in one piece; they are not counted in total.
    writeCatalogRows(db, {.categories = plan.newCategories}, job.unreadCategories,
                     job.unreadProducts);
    for (qsizetype at = 0; at < plan.writtenProducts.size(); at += slice) {
        const QList<Product> part = plan.writtenProducts.mid(at, slice);
        writeCatalogRows(db, {.products = part}, job.unreadCategories, job.unreadProducts);
        report(part.size());
    }
    // Marked in the transaction that stores the records, because a stored record without its mark
    // would be dropped by the next list from the server that lacks it.
    for (const QString& id : plan.createdIds) markMadeHere(db, MadeHereKind::product, id);
    for (const ProductCategory& c : plan.newCategories) {
        markMadeHere(db, MadeHereKind::category, c.id);
    }
    for (qsizetype at = 0; at < quantities.size(); at += slice) {
        const QList<std::pair<QString, qint64>> part = quantities.mid(at, slice);
        storeBranchQuantities(db, job.branchId, part);
        report(part.size());
    }
    return plan;
}

// Brings a written plan into memory. If the lists are still the ones the job was made from, the
// plan's lists replace them whole; otherwise the written records are laid over the current lists.
// Marks and quantities follow in both cases.
ProductCatalogController::ImportOutcome ProductCatalogController::finishImport(
    const ImportJob& job, const ProductImportPlan& plan, std::shared_ptr<CatalogIndex> planIndex) {
    // An equal address proves an unchanged list because the job still holds its copy: while
    // shared, the buffer is neither freed and used again nor written in place.
    const auto same = [](const auto& a, const auto& b) {
        return a.constData() == b.constData() && a.size() == b.size();
    };
    if (same(state().products, job.catalog.products) &&
        same(state().categories, job.catalog.categories)) {
        // An index over another list would give positions that do not fit plan.products; without
        // it, publish makes a new one.
        if (planIndex && !same(planIndex->products(), plan.products)) planIndex.reset();
        publish(ProductCatalogState{plan.categories, plan.products}, std::move(planIndex));
    } else {
        // Read from the store while the import was being written: the written records go over
        // it, which is what the store holds after the commit.
        ProductCatalogState next = state();
        for (const ProductCategory& c : plan.newCategories) {
            if (!std::any_of(next.categories.cbegin(), next.categories.cend(),
                             [&](const ProductCategory& k) { return k.id == c.id; })) {
                next.categories.append(c);
            }
        }
        // The lookups below need the whole index of the current list. next starts as that list and
        // new products go to its end, so the positions found stay right for it.
        ownIndex_->complete();
        for (const Product& p : plan.writtenProducts) {
            const qsizetype i = index_->indexOfId(p.id);
            if (i >= 0) {
                next.products[i] = p;
            } else {
                next.products.append(p);
            }
        }
        publish(std::move(next));
    }
    for (const QString& id : plan.createdIds) productsMadeHere_.insert(id);
    for (const ProductCategory& c : plan.newCategories) categoriesMadeHere_.insert(c.id);
    // Last, so that the products are already published when their quantities change.
    container_.read(productInventoryProvider).publishStored(job.branchId, plan.branchQuantities);
    return {plan.created, plan.updated};
}

// The editing methods call this before they touch the lists, so a refused edit leaves nothing half
// done. exists is asked first, so the check does not build the runner.
void ProductCatalogController::refuseWhileImporting() const {
    if (container_.exists(productImportRunnerProvider) &&
        container_.read(productImportRunnerProvider).isRunning()) {
        throw CatalogBusyError();
    }
}

// The position found belongs to the index's own list, so the product is taken from there. It is
// returned as a copy, which stays valid when the catalog is replaced.
std::optional<Product> ProductCatalogController::findByBarcode(const QString& code) const {
    const qsizetype i = index_->indexOfBarcode(code.trimmed());
    if (i < 0) return std::nullopt;
    return index_->products()[i];
}

// Tells whether an id is in use, in the list or in a stored row that could not be read;
// createCategory relies on it so as not to take such an id.
bool ProductCatalogController::hasCategory(const QString& id) const {
    for (const ProductCategory& c : state().categories) {
        if (c.id == id) return true;
    }
    // A category row that could not be read keeps its id.
    return unreadCategories_.ids.contains(SqlValue(id));
}

// Makes the id from the Arabic name and extends it if it is taken, so two categories of the same
// name get different ids. The category is then published, stored and marked as made here.
ProductCategory ProductCatalogController::createCategory(const QString& nameAr,
                                                         const QString& nameEn) {
    refuseWhileImporting();
    ProductCategory category;
    category.nameAr = nameAr.trimmed();
    // A blank second name falls back to the first one; updateCategory does the same.
    category.nameEn = nameEn.trimmed().isEmpty() ? category.nameAr : nameEn.trimmed();
    QString id = slugify(category.nameAr);
    // Covers a name that leaves nothing for a slug and one whose slug is the reserved id of "all";
    // the clock supplies the id then.
    if (id.isEmpty() || id == allCategoryId) {
        id = QStringLiteral("category_") + QString::number(nowMillis());
    }
    // If drinks is taken, the id becomes drinks_ followed by the time in milliseconds, and the
    // number counts up by one until the id is free.
    if (hasCategory(id)) {
        std::int64_t millis = nowMillis();
        while (hasCategory(id + QLatin1Char('_') + QString::number(millis))) ++millis;
        id += QLatin1Char('_') + QString::number(millis);
    }
    category.id = id;
    ProductCatalogState next = state();
    next.categories.append(category);
    publish(std::move(next));
    persistRows({.categories = {category}}, [&](SqliteDatabase* sql) {
        if (sql) markMadeHere(*sql, MadeHereKind::category, category.id);
    });
    categoriesMadeHere_.insert(category.id);
    return category;
}

// Replaces both names and keeps the id, so products that refer to the category need no change.
// Their list stays shared with the state, and publish keeps the index. "all" cannot be renamed.
void ProductCatalogController::updateCategory(const QString& id, const QString& nameAr,
                                              const QString& nameEn) {
    if (id == allCategoryId) return;
    refuseWhileImporting();
    const QString ar = nameAr.trimmed();
    const QString en = nameEn.trimmed().isEmpty() ? ar : nameEn.trimmed();
    ProductCatalogState next = state();
    for (ProductCategory& c : next.categories) {
        if (c.id == id) c = ProductCategory{id, ar, en};
    }
    publish(std::move(next));
    persistRows({.categories = {ProductCategory{id, ar, en}}});
}

// Removes a category and moves its products to "all", which for that reason cannot be deleted
// itself. For a category with 3 products, one deletion and 3 product rows go into one transaction,
// so the store does not keep products that name a category already gone.
void ProductCatalogController::deleteCategory(const QString& id) {
    if (id == allCategoryId) return;
    refuseWhileImporting();
    ProductCatalogState next = state();
    next.categories.removeIf([&](const ProductCategory& c) { return c.id == id; });
    CatalogRowChanges rows{.deletedCategories = {id}};
    for (Product& p : next.products) {
        if (p.categoryId != id) continue;
        p.categoryId = allCategoryId;
        rows.products << p;
    }
    publish(std::move(next));
    persistRows(rows);
}

}  // namespace dovrel
