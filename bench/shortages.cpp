/*
 * Measures the shortages screen and the queries behind it against one seeded store, built on the
 * first benchmark's call and shared by the rest. The screen benchmark goes through the widgets and
 * the event loop, while the summary and search benchmarks set provider state and then call the
 * views controller directly. That state lives in the shared container, so what one benchmark sets
 * there can reach the next.
 */
#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "features/shortages/application/shortage_views_controller.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/shortages/data/stored_shortages.h"
#include "features/shortages/presentation/shortages_screen.h"

#include <QApplication>
#include <QListView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace dovrel {
namespace {

constexpr int kEntries = 50000;

// A store holding that many shortage entries over the last 200 days, today's among them.
struct Shortages : bench::BenchStore {
    Shortages() {
        const TimePoint now = platform().clock->now();
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            for (int i = 1; i <= kEntries; ++i) {
                ShortageEntry e;
                e.id = QStringLiteral("shortage-%1").arg(i);
                e.entryNumber = QStringLiteral("SHR-20260419-%1").arg(i, 5, 10, QLatin1Char('0'));
                e.itemName = QStringLiteral("مادة %1").arg(i % 997);
                e.quantity = 1 + i % 40;
                e.isManualItem = i % 3 == 0;
                e.branchId = i % 2 ? QStringLiteral("branch-main") : QStringLiteral("branch-mansour");
                // Branch and status both follow from i, so they are tied: odd entries are
                // branch-main with status 1 or 3, even ones branch-mansour with 0 or 2.
                e.status = static_cast<ShortageStatus>(i % 4);
                // One entry every 6 minutes, the highest i newest. The remainder keeps ages under
                // 288,000 minutes: i = 2000 gives exactly that and wraps to now, and i = 1 gives
                // 299,994, which becomes 11,994, about 8 days ago.
                e.createdAt = now - std::chrono::minutes(((kEntries - i) * 6) % (200 * 24 * 60));
                insertShortageEntry(sql, e);
            }
        });
    }
};

Shortages& store() {
    static std::unique_ptr<Shortages> shortages;
    if (!shortages) {
        shortages = std::make_unique<Shortages>();
        // Destroys the store while the application object is being torn down, ahead of the
        // static's own destruction at exit.
        qAddPostRoutine([] { shortages.reset(); });
    }
    return *shortages;
}

// Opening the screen: both summaries counted and the first page of each list on screen.
void BM_OpenShortagesScreen(benchmark::State& state) {
    Shortages& s = store();
    for (auto _ : state) {
        auto screen = std::make_unique<ShortagesScreen>(s.container);
        screen->resize(1366, 768);
        screen->show();
        QApplication::processEvents();
        const QListView* list = screen->findChild<QListView*>(QStringLiteral("shortagesList"));
        if (!list || list->model()->rowCount() == 0) {
            state.SkipWithError("nothing listed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        // Tearing the screen down is kept out of the measured time.
        state.PauseTiming();
        screen.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenShortagesScreen)->Unit(benchmark::kMillisecond);

// The report summary of each period, counted in SQL.
void BM_ShortageReportSummary(benchmark::State& state) {
    Shortages& s = store();
    auto& report = s.container.read(shortageReportStateProvider);
    report.replace({static_cast<ShortageReportPeriod>(state.range(0)), {}, {}});
    const auto& views = s.container.read(shortageViewsProvider);
    for (auto _ : state) benchmark::DoNotOptimize(views.reportSummary());
}
BENCHMARK(BM_ShortageReportSummary)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A search typed into the filters: the list's counts and first page.
void BM_ShortageSearch(benchmark::State& state) {
    Shortages& s = store();
    auto& filters = s.container.read(shortageFiltersProvider);
    // Eight of the 997 seeded names contain this text, those numbered 99 and 990 to 996, which
    // makes 401 entries.
    filters.replace({QStringLiteral("مادة 99"), {}, {}, {}});
    const auto& views = s.container.read(shortageViewsProvider);
    for (auto _ : state) {
        benchmark::DoNotOptimize(views.listSummary());
        benchmark::DoNotOptimize(views.listPage(std::nullopt, 60));
    }
    // The filters belong to the shared store, so the search is cleared for whatever runs next.
    filters.replace({});
}
BENCHMARK(BM_ShortageSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
