#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "core/i18n/translator_provider.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/pos/presentation/pos_product_delegate.h"
#include "features/pos/presentation/pos_screen.h"
#include "features/work_sessions/application/work_sessions_providers.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace dovrel {
namespace {

constexpr const char* kStoreVariable = "DOVREL_BENCH_STARTUP_STORE";

// The peak resident memory of this process so far (VmHWM), in kB.
long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The processor time this process has used so far (user and system), in ms: on a busy machine
// the wall time says more about the other processes.
double processorMillis() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// In the child: from opening the app-data folder to a signed-in counter on
// screen whose events have all run. Prints the milliseconds and the peak
// memory, then ends the process.
void BM_StartupChild(benchmark::State& state) {
    for (auto _ : state) {
        test::TestPlatform env;  // platform services; the store is the given folder
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = processorMillis();
        std::unique_ptr<LocalDatabaseService> db =
            LocalDatabaseService::open(QString::fromLocal8Bit(qgetenv(kStoreVariable)));
        ProviderContainer container;
        container.overrideWith(localDatabaseProvider, [&](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        Translator translator(env.path(QStringLiteral("lang.ini")));
        translator.initialize();
        container.overrideWith(translatorProvider, [&](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        container.read(authSessionProvider);
        PosScreen screen(container);
        screen.resize(1366, 768);
        screen.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // Settled: every shown tile painted.
        auto* tiles = dynamic_cast<PosProductDelegate*>(screen.grid()->itemDelegate());
        while (tiles && tiles->hasWaitingTiles()) QApplication::processEvents();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (!screen.counter()->isVisible()) std::fprintf(stdout, "STARTUP no counter\n");
        std::fprintf(stdout, "STARTUP %.3f %ld %.3f\n", ms, peakResidentKb(),
                     processorMillis() - processorStart);
        std::fflush(stdout);
        std::_Exit(0);
    }
}

// Registered only in the child, so that a normal run never starts it.
const bool childRegistered = [] {
    if (qEnvironmentVariableIsSet(kStoreVariable)) {
        benchmark::RegisterBenchmark("BM_StartupChild", BM_StartupChild)->Iterations(1);
    }
    return true;
}();

// A store folder with the history (sales, their movements and journal entries,
// the same number of audit entries), a catalog of 50,000 products, 20,000
// customers and an open shift.
struct StartupStore : bench::BenchStore {
    explicit StartupStore(int history) {
        db->runInOperationalTransaction(
            [&](SqliteDatabase& sql) { bench::seedHistory(sql, history, history); });
        if (!container.read(workSessionsProvider).openShift(std::nullopt, 0)) std::abort();
    }
};

// Start-up in a fresh process per iteration (so that its peak memory is its
// own), on a store with the given history. Time: start-up as the child measured
// it; counter peak_kb: its VmHWM.
void BM_Startup(benchmark::State& state) {
    static std::map<int, std::unique_ptr<StartupStore>> stores;
    if (stores.empty()) qAddPostRoutine([] { stores.clear(); });
    auto& store = stores[static_cast<int>(state.range(0))];
    if (!store) store = std::make_unique<StartupStore>(static_cast<int>(state.range(0)));

    double peak = 0;
    double processor = 0;
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kStoreVariable), store->env.appDataFolder());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--benchmark_filter=BM_StartupChild")});
        if (!child.waitForFinished(120000)) {
            state.SkipWithError("the start-up did not end");
            break;
        }
        QList<QByteArray> words;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("STARTUP ")) words = line.split(' ');
        }
        if (words.size() != 4) {
            state.SkipWithError("the start-up reported nothing");
            break;
        }
        state.SetIterationTime(words[1].toDouble() / 1000);
        peak = std::max(peak, words[2].toDouble());
        processor += words[3].toDouble();
    }
    state.counters["peak_kb"] = peak;
    state.counters["child_cpu_ms"] = processor / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Startup)
    ->Arg(0)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
