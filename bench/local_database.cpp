/*
 * Times storing a catalog of 50,000 products in a local database and loading it back, each
 * benchmark on its own store with the session saved before the loop.
 */
#include "core/database/local_database_service.h"
#include "shared/data/synced_tables.h"
#include "support/test_environment.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>


namespace dovrel {
namespace {


// The same list is written on each pass, so from the second pass on the store already holds these
// products.
void BM_ReplaceProducts(benchmark::State& state) {
    test::TestPlatform env;
    auto store = LocalDatabaseService::open(env.appDataFolder());
    store->saveAuthSession(bench::benchStoreSession());
    const QList<Product> products = bench::benchCatalog(static_cast<int>(state.range(0)));
    for (auto _ : state) replaceProducts(*store, products);
    // Ten passes over 50,000 products count as 500,000 items, from which the library reports items
    // per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplaceProducts)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LoadProducts(benchmark::State& state) {
    test::TestPlatform env;
    auto store = LocalDatabaseService::open(env.appDataFolder());
    store->saveAuthSession(bench::benchStoreSession());
    replaceProducts(*store, bench::benchCatalog(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Declared inside the loop, so freeing the list is timed too.
        QList<Product> loaded = loadProducts(*store);
        benchmark::DoNotOptimize(loaded.data());
        if (loaded.size() != state.range(0)) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadProducts)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
