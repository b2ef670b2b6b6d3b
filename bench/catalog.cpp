#include "core/database/local_database_provider.h"
#include "shared/data/product_row_mapping.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/table_rows.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/all_category.h"
#include "features/products/domain/product_search_scan.h"
#include "support/test_environment.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <random>

namespace dovrel {
namespace {

// A signed-in real store whose catalog holds the given number of products.
struct StoreWithCatalog : bench::BenchStore {
    explicit StoreWithCatalog(int size) { catalog().replaceProducts(bench::benchCatalog(size, 7)); }
    ProductCatalogController& catalog() { return container.read(productCatalogProvider); }
};

void BM_FindByBarcode(benchmark::State& state) {
    StoreWithCatalog store(static_cast<int>(state.range(0)));
    std::mt19937 random(11);
    QStringList codes;
    for (int i = 0; i < 1024; ++i) {
        codes << QStringLiteral("62%1").arg(1000000000 + random() % state.range(0));
    }
    qsizetype i = 0;
    for (auto _ : state) {
        std::optional<Product> found = store.catalog().findByBarcode(codes[i++ % codes.size()]);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindByBarcode)->Arg(50000);

// One keystroke in the products screen's search, run to its end: a key typed on looks only at
// what the last one found, any other starts over the whole catalog.
void BM_SearchScanPerKeystroke(benchmark::State& state) {
    StoreWithCatalog store(static_cast<int>(state.range(0)));
    const BranchProducts& products = store.container.read(catalogProductsProvider).state();
    const QString typed[] = {QStringLiteral("م"),       QStringLiteral("منتج"),
                             QStringLiteral("منتج رقم 4"), QStringLiteral("p"),
                             QStringLiteral("product 12"), QStringLiteral("6210000"),
                             QStringLiteral("sku-0012"),  QStringLiteral("")};
    ProductSearchScan scan;
    std::size_t i = 0;
    for (auto _ : state) {
        scan.search(products, typed[i++ % std::size(typed)], allCategoryId);
        while (!scan.isComplete()) scan.advance(2048);
        benchmark::DoNotOptimize(scan.found().size());
    }
}
BENCHMARK(BM_SearchScanPerKeystroke)->Arg(50000)->Unit(benchmark::kMillisecond);

// Editing one product: the catalog changed where the product is (search keys, branch views)
// and the product's row and its branch quantity written, in one transaction.
void BM_ProductEdit(benchmark::State& state) {
    StoreWithCatalog store(static_cast<int>(state.range(0)));
    auto& branchView = store.container.read(catalogProductsProvider);
    Product edited = store.catalog().state().products[state.range(0) / 2];
    for (auto _ : state) {
        edited.price += 250;
        store.catalog().updateProduct(edited, QStringLiteral("branch-main"));
        benchmark::DoNotOptimize(branchView.state().size());
    }
}
BENCHMARK(BM_ProductEdit)->Arg(50000)->Unit(benchmark::kMillisecond);

// The baseline of an edit: one product row and one quantity row upserted in a
// transaction of their own, committed on the store's connection (same journal
// and synchronous settings as the program's writes).
void BM_ProductRowUpsert(benchmark::State& state) {
    StoreWithCatalog store(static_cast<int>(state.range(0)));
    Product edited = store.catalog().state().products[state.range(0) / 2];
    SqliteDatabase& sql = *store.db->operationalDatabase();
    for (auto _ : state) {
        edited.price += 250;
        SqliteTransaction transaction(sql);
        upsertRow(sql, QStringLiteral("products"), productToRow(edited));
        sql.execute(QStringLiteral("INSERT OR REPLACE INTO branch_stock (branch_id, "
                                   "product_id, quantity) VALUES ('branch-main', ?, ?)"),
                    {edited.id, std::int64_t{edited.stock}});
        transaction.commit();
    }
}
BENCHMARK(BM_ProductRowUpsert)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
