#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "features/products/application/catalog_administration.h"
#include "features/products/application/products_providers.h"
#include "features/products/data/stored_catalog.h"
#include "features/products/presentation/products_list_model.h"
#include "features/products/presentation/products_screen.h"

#include "bench_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <vector>

namespace dovrel {
namespace {

constexpr int kCatalog = 100000;

struct ScreenStore : bench::TranslatedBenchStore {
    explicit ScreenStore(int size) { catalog().replaceProducts(bench::benchCatalog(size, 7)); }
    ProductCatalogController& catalog() { return container.read(productCatalogProvider); }
};

// Adds the 99th percentile of the measured iterations, in milliseconds.
void reportP99(benchmark::State& state, std::vector<double> millis) {
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    state.counters["max_ms"] = millis.back();
}

// One keystroke in the products screen's search field: the filtered view, the chips, the
// model reset and the list laid out and painted again (offscreen), over the whole catalog.
void BM_ProductsScreenKeystroke(benchmark::State& state) {
    ScreenStore store(static_cast<int>(state.range(0)));
    ProductsScreen screen(store.container, [] { return true; });
    screen.resize(1366, 768);
    screen.show();
    QCoreApplication::processEvents();
    const QString typed[] = {QStringLiteral("م"),          QStringLiteral("منتج"),
                             QStringLiteral("منتج رقم 4"),   QStringLiteral("p"),
                             QStringLiteral("product 12"),  QStringLiteral("6210000"),
                             QStringLiteral("sku-0012"),    QString()};
    std::vector<double> millis;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screen.searchEdit()->setText(typed[i++ % std::size(typed)]);
        screen.gridView()->viewport()->repaint();
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        benchmark::DoNotOptimize(screen.model()->rowCount());
    }
    reportP99(state, std::move(millis));
}
BENCHMARK(BM_ProductsScreenKeystroke)->Arg(kCatalog)->Unit(benchmark::kMillisecond);

// Scrolling the grid by a screenful: only the visible cards are painted.
void BM_ProductsGridScroll(benchmark::State& state) {
    ScreenStore store(static_cast<int>(state.range(0)));
    ProductsScreen screen(store.container, [] { return true; });
    screen.resize(1366, 768);
    screen.show();
    QCoreApplication::processEvents();
    QListView* grid = screen.gridView();
    std::vector<double> millis;
    int step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        grid->verticalScrollBar()->setValue((step++ * grid->viewport()->height()) %
                                            std::max(1, grid->verticalScrollBar()->maximum()));
        grid->viewport()->repaint();
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    reportP99(state, std::move(millis));
}
BENCHMARK(BM_ProductsGridScroll)->Arg(kCatalog)->Unit(benchmark::kMillisecond);

// Saving one edited product from the editor (its row and its branch quantity).
void BM_ProductSave(benchmark::State& state) {
    ScreenStore store(static_cast<int>(state.range(0)));
    CatalogAdministration admin(store.container, [] { return true; });
    Product p = store.catalog().state().products[state.range(0) / 2];
    for (auto _ : state) {
        p.price += 1;
        benchmark::DoNotOptimize(admin.saveProduct(p, false));
    }
}
BENCHMARK(BM_ProductSave)->Arg(kCatalog)->Unit(benchmark::kMicrosecond);

// The yardstick: one product row written alone in its own transaction.
void BM_SingleRowUpsert(benchmark::State& state) {
    ScreenStore store(static_cast<int>(state.range(0)));
    Product p = store.catalog().state().products[state.range(0) / 2];
    LocalDatabaseService& db = *store.container.read(localDatabaseProvider);
    for (auto _ : state) {
        p.price += 1;
        db.runInOperationalTransaction([&](SqliteDatabase& sql) {
            writeCatalogRows(sql, {.products = {p}}, {}, {});
        });
    }
}
BENCHMARK(BM_SingleRowUpsert)->Arg(kCatalog)->Unit(benchmark::kMicrosecond);

// A price change of 10,000 products of the catalog written in one transaction.
void BM_BulkPriceChangeRows(benchmark::State& state) {
    ScreenStore store(kCatalog);
    QList<Product> chosen = store.catalog().state().products.mid(0, state.range(0));
    LocalDatabaseService& db = *store.container.read(localDatabaseProvider);
    for (auto _ : state) {
        for (Product& p : chosen) p.price += 1;
        db.runInOperationalTransaction([&](SqliteDatabase& sql) {
            writeCatalogRows(sql, {.products = chosen}, {}, {});
        });
    }
}
BENCHMARK(BM_BulkPriceChangeRows)->Arg(10000)->Unit(benchmark::kMillisecond);

// A bulk action of the products screen on 10,000 selected products: the catalog changed,
// its index rebuilt and the rows stored in one transaction.
void BM_BulkActionOnSelection(benchmark::State& state) {
    ScreenStore store(kCatalog);
    CatalogAdministration admin(store.container, [] { return true; });
    QStringList ids;
    for (qsizetype i = 0; i < state.range(0); ++i) ids << store.catalog().state().products[i].id;
    bool active = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(admin.setProductsActive(ids, active));
        active = !active;
    }
}
BENCHMARK(BM_BulkActionOnSelection)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
