#include "bench_support.h"
#include "year_history.h"
#include "core/database/operational_schema.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace dovrel {
namespace {

// A store of the layout before the covering indexes, holding a year of history written as that
// version wrote it (the confirmed jobs with their copy of the sale).
struct OlderStore : bench::BenchStore {
    OlderStore() {
        db->runInOperationalTransaction([](SqliteDatabase& sql) { bench::useVersion6Layout(sql); });
        bench::seedYearOfHistory(*this);
    }
};

// Opening that store with this version: the once-only upgrade on a year's data, as the program
// runs it at start.
void BM_UpgradeYearStore(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        OlderStore store;
        SqliteDatabase& sql = *store.db->operationalDatabase();
        state.ResumeTiming();
        prepareOperationalDatabase(sql);
        state.PauseTiming();
        if (sql.userVersion() != kOperationalSchemaVersion) state.SkipWithError("not upgraded");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradeYearStore)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
