#pragma once

#include "core/state/state_controller.h"
#include "features/products/application/catalog_download.h"
#include "features/products/data/stored_branch_stock.h"
#include "features/products/data/stored_catalog.h"
#include "features/products/domain/catalog_index.h"
#include "features/products/domain/live_branch_stock.h"
#include "features/products/domain/product_import.h"
#include "features/products/domain/product_catalog_state.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace dovrel {

class ProviderContainer;
class SqliteDatabase;

// A change of the catalog refused while an import is being written, since the import would
// write over it; it can be made again once the import has ended.
class CatalogBusyError : public std::runtime_error {
public:
    CatalogBusyError() : std::runtime_error("the catalog is being imported into") {}
};

// The one owner of the open store's products and categories. Restored from the tables while it
// is built: each kind on its own, a demo store's empty kind seeded (and stored). Every change
// publishes the new catalog, then writes the rows it touched in one transaction (a download
// rewrites the tables it brings); a failing write is thrown with the change already published.
// An edit of one product changes it where it is: the index follows and no list is copied.
// Stored rows that could not be read are never written over, and a table that could not be
// read is not written at all (logged). Not thread-safe: UI thread only, but for the static
// planImport and writeImport.
class ProductCatalogController final : public StateController<ProductCatalogState> {
public:
    // Members have initializers so that callers may name only what they give.
    struct QuickProduct {
        QString barcode{};
        QString branchId{};
        QString categoryId{};
        QString name{};
        qint64 quantity = 0;
        double cost = 0;
        double price = 0;
    };

    explicit ProductCatalogController(ProviderContainer& container);
    ~ProductCatalogController() override;

    // The products with their barcode and search keys; replaced with every change of products.
    // A new index is built in slices once the program has been idle a moment (a catalog of
    // 50,000 products would hold up the start); it answers whole meanwhile.
    const std::shared_ptr<const CatalogIndex>& index() const { return index_; }

    // From a sync download; a list that is not given stays. The server's lists replace the
    // local ones, except the products and categories made here that they lack, which stay (with
    // their per-branch stock, which a download never touches); a record made here that the
    // server's list names is the server's from then on. Each table given is written once.
    // Nothing checks the products' category ids. Throws what the database throws.
    void replaceFromServer(const std::optional<QList<ProductCategory>>& categories,
                           const std::optional<QList<Product>>& products);
    // The same for lists planned and written on a worker (planCatalogDownload), in the
    // transaction that is open: publishes what the plan changes, writing nothing. Throws as
    // replaceFromServer does.
    void adoptDownload(const CatalogDownload& plan);
    void replaceProducts(const QList<Product>& products);
    void replaceCategories(const QList<ProductCategory>& categories);

    // Both set the branch's quantity of the product to its stock. A price or cost that is not
    // a finite number is refused with std::invalid_argument before anything changes.
    void createProduct(const Product& product, const QString& branchId);
    void updateProduct(const Product& product, const QString& branchId);
    // Deletes are guarded actions: the caller checks "records.delete" first. Per-branch
    // quantities of a deleted product stay.
    // By value: callers may pass an id that lives in the list this replaces.
    void deleteProduct(QString id);
    void deleteProducts(const QStringList& ids);
    void changeCategoryForProducts(const QStringList& ids, const QString& categoryId);
    void toggleProducts(const QStringList& ids, bool isActive);
    // A copy appended as a new product; none for an unknown id. Made ids take the next number
    // that no product, unread row or per-branch quantity uses, so they never repeat.
    std::optional<Product> duplicateProduct(const QString& id, const QString& branchId);
    // The counter's quick product; its id takes the next free number. The stored stock is the
    // quantity only on the main branch, the given branch's quantity is always set. Throws what
    // the store throws, and the catalog is then as it was.
    Product addQuickProduct(const QuickProduct& quick);
    // The prefix and the next number that no product, unread row or per-branch quantity uses.
    QString newProductId(const QString& prefix) const {
        return prefix + QString::number(nextProductNumber(prefix));
    }
    // The first product, in catalog order, whose barcode is exactly the trimmed code.
    std::optional<Product> findByBarcode(const QString& code) const;

    struct ImportOutcome {
        int created = 0;
        int updated = 0;
    };
    // Imports checked rows (see planProductImport) and sets the branch's quantity of each
    // product to its row's. Products, categories, their made-here marks and the quantities
    // commit in one transaction or not at all: on a failure the catalog and the quantities are
    // as they were and the failure is thrown. Prices that are not finite are refused first.
    ImportOutcome importRows(const QList<ProductImportRow>& rows, const QString& branchId);

    // The same import in three steps, so that a worker can plan and write it through a
    // connection of its own (ProductImportRunner): the rows with copies of what they are planned
    // against, taken here; the writing, on any thread; the publishing, here again.
    struct ImportJob {
        QList<ProductImportRow> rows;
        QString branchId;
        ProductCatalogState catalog;
        BranchStockState quantities;
        QSet<QString> unreadProductIds;
        UnreadRows unreadCategories;
        UnreadRows unreadProducts;
        bool stockUnread = false;
        QSet<BranchProductKey> unreadStockPairs;
    };
    // Throws std::invalid_argument for a price that is not finite.
    ImportJob prepareImport(const QList<ProductImportRow>& rows, const QString& branchId) const;
    // Plans the job; what writeImport writes.
    static ProductImportPlan planImport(const ImportJob& job);
    // Plans the job and writes it, joining the connection's open transaction. `written` hears
    // how many of the rows to write are written so far, and of how many.
    static ProductImportPlan writeImport(
        SqliteDatabase& db, const ImportJob& job,
        const std::function<void(qsizetype written, qsizetype total)>& written = {});
    // Once the job's writes are committed, publishes what they made: the catalog, the made-here
    // marks and the branch's quantities. Nothing but the import changes the catalog while it is
    // written, so the plan's lists are what the store holds now, and `planIndex` (built over
    // the plan's products on the worker; none builds it here) is their index. A catalog that is
    // not the one the job was taken from (built again meanwhile) gets the written records instead.
    ImportOutcome finishImport(const ImportJob& job, const ProductImportPlan& plan,
                               std::shared_ptr<CatalogIndex> planIndex = {});

    ProductCategory createCategory(const QString& nameAr, const QString& nameEn);
    void updateCategory(const QString& id, const QString& nameAr, const QString& nameEn);
    // Guarded like product deletes. The category's products move to "all".
    void deleteCategory(const QString& id);

private:
    void restore(const ProductCatalogState& initial, bool seeded);
    // The state and index a publish replaces, freed off this thread once nobody holds them.
    using Replaced = std::pair<ProductCatalogState, std::shared_ptr<CatalogIndex>>;
    void publish(ProductCatalogState next);
    // With an index built elsewhere over the same products as next.products.
    void publish(ProductCatalogState next, std::shared_ptr<CatalogIndex> built);
    // Changes the product of that id where it is; false (nothing changed) where that is not
    // possible and the list must be replaced.
    bool replaceInPlace(const Product& product);
    enum Tables { categoryTable = 1, productTable = 2, bothTables = 3 };
    // Rewrites the tables, for a replace from the server; `alongside` runs in the same
    // transaction (or alone without a store).
    void persist(const std::function<void(SqliteDatabase*)>& alongside = {},
                 Tables tables = bothTables);
    // Writes only the rows a change touched, like persist otherwise.
    void persistRows(const CatalogRowChanges& changes,
                     const std::function<void(SqliteDatabase*)>& alongside = {});
    void warnAboutUnreadTables() const;
    void buildIndexLater();
    // Every change but the import's own is refused while an import is being written: it would
    // be written over.
    void refuseWhileImporting() const;
    void addProduct(const Product& product, const QString& branchId, qint64 branchQuantity);
    int nextProductNumber(const QString& idPrefix) const;
    bool hasCategory(const QString& id) const;
    void changeProducts(const QStringList& ids, const Product::Changes& changes);

    ProviderContainer& container_;
    // Both the same index, which follows state().products.
    std::shared_ptr<CatalogIndex> ownIndex_;
    std::shared_ptr<const CatalogIndex> index_;
    QTimer indexSlices_;
    UnreadRows unreadCategories_;
    UnreadRows unreadProducts_;
    QSet<QString> productsMadeHere_;
    QSet<QString> categoriesMadeHere_;
    bool madeHereUnread_ = false;
};

}  // namespace dovrel
