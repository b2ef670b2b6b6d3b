#include "core/database/local_database_service.h"
#include "support/test_environment.h"

#include <benchmark/benchmark.h>

#include <random>

namespace dovrel {
namespace {

// A catalog of the given size with Arabic names in shuffled order, as a sync pull delivers it.
QList<Product> catalog(int size) {
    std::mt19937 random(42);
    QList<Product> products;
    products.reserve(size);
    for (int i = 0; i < size; ++i) {
        Product p;
        p.id = QStringLiteral("product-%1").arg(i);
        p.sku = QStringLiteral("SKU-%1").arg(i, 6, 10, QLatin1Char('0'));
        p.barcode = QStringLiteral("62%1").arg(1000000000 + i);
        p.nameAr = QStringLiteral("منتج رقم %1").arg(random() % 1000000);
        p.nameEn = QStringLiteral("Product %1").arg(i);
        p.categoryId = QStringLiteral("cat-%1").arg(i % 40);
        p.unitNameAr = QStringLiteral("قطعة");
        p.unitNameEn = QStringLiteral("Piece");
        p.price = 250.0 + i % 997;
        p.cost = 200.5 + i % 991;
        p.stock = static_cast<int>(random() % 500);
        if (i % 3 == 0) p.notes = QStringLiteral("ملاحظة");
        products.append(p);
    }
    return products;
}

AuthSession storeSession() {
    AuthSession session;
    session.accessToken = QStringLiteral("bench-token");
    session.username = QStringLiteral("bench");
    session.storeUuid = QStringLiteral("bench-store");
    return session;
}

void BM_ReplaceProducts(benchmark::State& state) {
    test::TestPlatform env;
    auto store = LocalDatabaseService::open(env.appDataFolder());
    store->saveAuthSession(storeSession());
    const QList<Product> products = catalog(static_cast<int>(state.range(0)));
    for (auto _ : state) store->replaceProducts(products);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplaceProducts)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LoadProducts(benchmark::State& state) {
    test::TestPlatform env;
    auto store = LocalDatabaseService::open(env.appDataFolder());
    store->saveAuthSession(storeSession());
    store->replaceProducts(catalog(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        QList<Product> loaded = store->loadProducts();
        benchmark::DoNotOptimize(loaded.data());
        if (loaded.size() != state.range(0)) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadProducts)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
