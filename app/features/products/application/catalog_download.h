#pragma once

#include "features/products/data/stored_catalog.h"
#include "features/products/domain/catalog_index.h"
#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace dovrel {

class SqliteDatabase;

// The server's catalog lists planned against what the store holds, on a worker, as
// ProductCatalogController::replaceFromServer would apply them: the lists the catalog becomes
// and the rows that take the store there. A list the same as the stored one is left out: nothing
// of it is written or published.
struct CatalogDownload {
    // Set only where the catalog changes; the categories with "all" first. The products each
    // once, as the store holds them: of a server's list that names one twice, the later record.
    std::optional<QList<ProductCategory>> categories{};
    std::optional<QList<Product>> products{};
    std::shared_ptr<CatalogIndex> index{};  // built over *products
    // Records made here that the server's lists now hold: the server's from now on.
    QStringList namedCategories{};
    QStringList namedProducts{};
    CatalogRowChanges rows{};
    // The tables as the write leaves them, for a catalog that is built after it.
    StoredCatalog stored{};
    bool categoriesGiven = false;
    bool productsGiven = false;
    // Kept for bringing the products up to the store again, which then reads only what can
    // change here: the ids of the server's products and the records made here that the server
    // lacks (the list's tail) as last read.
    QSet<QString> serverProductIds{};
    QList<Product> productsLackedByServer{};

    bool changes() const {
        return categories || products || !namedCategories.isEmpty() || !namedProducts.isEmpty();
    }
    // Every record of a list that differs is written, not only those that differ: the server's
    // records changed here after the plan go back to the server's too, as the list published
    // holds them. A list the same as the stored one stays unwritten.
    void writeWhole();
};

// Reads the catalog through the connection and plans the given lists. Throws
// std::invalid_argument for a price that is not finite, and what the database throws, also when
// the marks of the records made here cannot be read (the lists would drop them).
CatalogDownload planCatalogDownload(SqliteDatabase& db,
                                    const std::optional<QList<ProductCategory>>& categories,
                                    const std::optional<QList<Product>>& products);

// Brings the lists a plan writes whole up to the store as the connection reads it (a read
// snapshot, or the write lock: the write that follows must find nothing committed since): the
// records made here are read again and kept as they are, and the stored rows the lists lack are
// deleted. What else was stored in the meantime belongs to the server's records, which the write
// replaces whole anyway, so nothing else is read again, and the products' list and index are
// made again only when the records made here changed. A list the plan leaves unwritten is left
// as it is. `between` runs at least every few milliseconds of a large catalog (it may throw to
// stop it; what was left undone is done by the next call).
void refreshCatalogDownload(SqliteDatabase& db, CatalogDownload& plan,
                            const std::optional<QList<ProductCategory>>& categories,
                            const std::optional<QList<Product>>& products,
                            const std::function<void()>& between = {});

// Writes the plan's rows and marks, joining the connection's open transaction; `between` runs
// between pieces of the writing (it may throw to stop it). A table that could not be read is
// not written.
void writeCatalogDownload(SqliteDatabase& db, const CatalogDownload& plan,
                          const std::function<void()>& between = {});

}  // namespace dovrel
