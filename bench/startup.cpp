#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "core/platform/clock.h"
#include "core/platform/data_protection.h"
#include "core/platform/platform_services.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "support/fake_platform_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dovrel {
namespace {

using Answer = test::FakePlatformServer::Answer;

// The store's user as the server confirms a restored session.
nlohmann::ordered_json meAnswer() {
    return {{"auth_scope", "tenant"},
            {"user",
             {{"id", 1},
              {"username", "admin"},
              {"name", "مدير النظام"},
              {"branch_id", "branch-main"},
              {"branch_name", "الفرع الرئيسي"}}},
            {"store", {{"id", 12}, {"uuid", "bench-store"}, {"code", "S01"}, {"name", "متجر"}}}};
}

// The program as installed: the executable, and beside it the data folder with the app library
// (the app as built, which also reports the moment the counter settled), and a platform server
// that confirms the stored session.
struct InstalledProgram {
    InstalledProgram() {
        QDir().mkpath(folder.filePath(QStringLiteral("bin/data")));
        program = folder.filePath(QStringLiteral("bin/dovrel_pos"));
        // Another build of the library may be compared: DOVREL_BENCH_APP_LIBRARY names it.
        const QString library = qEnvironmentVariable("DOVREL_BENCH_APP_LIBRARY",
                                                     QStringLiteral(DOVREL_STARTUP_APP));
        if (!QFile::copy(QStringLiteral(DOVREL_POS_PROGRAM), program) ||
            !QFile::copy(library,
                         folder.filePath(QStringLiteral("bin/data/libapp.so")))) {
            std::abort();
        }
        server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"), Answer::json(200, meAnswer()));
        server.start();
    }

    QTemporaryDir folder;
    QString program;
    test::FakePlatformServer server;
};

enum class StoreKind { empty, bigCatalog, history };

// A JSON answer sent compressed, as a platform server sends a big download. Left to the test
// server, the body would be compressed on every request at the slowest setting of whatever the
// program accepts.
Answer compressedJson(const nlohmann::ordered_json& body) {
    Answer answer;
    answer.status = 200;
    answer.contentEncoding = "deflate";
    // qCompress gives a zlib stream behind a four-byte length.
    answer.body = qCompress(QByteArray::fromStdString(body.dump()), 6).mid(4);
    return answer;
}

// The bootstrap answer of a store that ProgramStore seeded with the big catalog: its products
// and customers as the server holds them, the same records the store keeps.
nlohmann::ordered_json bigStoreAsDownloaded(int productCount, int customerCount) {
    using Json = nlohmann::ordered_json;
    Json products = Json::array();
    for (int n = 1; n <= productCount; ++n) {
        products.push_back(bench::productAsServed(n, 250.0 + n % 997));
    }
    Json customers = Json::array();
    for (int n = 1; n <= customerCount; ++n) customers.push_back(bench::customerAsServed(n, 0.0));
    customers.push_back({{"id", "cash-customer"},
                         {"name", "عميل نقدي"},
                         {"phone", ""},
                         {"type", "cash"},
                         {"balance", 0.0}});
    return {{"products", std::move(products)},
            {"customers", std::move(customers)},
            {"sync_cursor", "bench-cursor"}};
}

// A user's home folder whose app-data folder holds a signed-in store with an open shift: nothing
// else (empty), a big catalog and customer list (bigCatalog; 50,000 products and 20,000
// customers unless given), or those and a history of 100,000 sales with as many audit entries.
struct ProgramStore {
    ProgramStore(StoreKind kind, const QString& serverUrl, int productCount = bench::kProducts,
                 int customerCount = bench::kCustomers) {
        appData = home.filePath(QStringLiteral("data/Dovrel Pos/Dovrel Pos"));
        QDir().mkpath(appData);
        // Written as the program writes it, so that the program can read it back.
        test::TestPlatform env;
        platform().folders = std::make_shared<test::FakeStandardFolders>(appData);
        platform().clock = std::make_shared<SystemClock>();
        platform().dataProtection = std::make_shared<SodiumDataProtection>(
            QDir(appData).filePath(QStringLiteral("data_protection.key")));
        std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(appData);
        ProviderContainer container;
        container.overrideWith(localDatabaseProvider, [&](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        AuthSession session = bench::benchStoreSession();
        session.username = QStringLiteral("admin");
        session.displayName = QStringLiteral("مدير النظام");
        session.userId = 1;
        session.baseUrl = serverUrl;
        session.branchId = QStringLiteral("branch-main");
        container.read(authSessionProvider).save(session);
        db->setMeta(QStringLiteral("base_url"), serverUrl);
        if (kind != StoreKind::empty) {
            products = productCount;
            const int history = kind == StoreKind::history ? 100000 : 0;
            db->runInOperationalTransaction([&](SqliteDatabase& sql) {
                bench::seedHistory(sql, history, history, productCount, customerCount);
            });
        }
        if (!container.read(workSessionsProvider).openShift(std::nullopt, 0)) std::abort();
    }

    QTemporaryDir home;
    QString appData;
    int products = 0;
};

struct Launch {
    double ms = 0;         // from the launch to the settled counter
    double wholeMs = 0;    // from the launch to the whole catalog in the counter's list
    double peakKb = 0;     // VmHWM, with the whole catalog read
    double processor = 0;  // user and system time of the whole process until then, ms
};

// What a run of the program printed, and the moment it was started.
struct ProgramRun {
    QByteArray out;
    long long startedNs = 0;

    double msSinceStart(const QByteArray& ns) const {
        return static_cast<double>(ns.toLongLong() - startedNs) / 1e6;
    }
};

// Runs the program on the store's home folder, with the probe told what to wait for by the
// variable given, until it ends by itself.
std::optional<ProgramRun> runProgram(const InstalledProgram& installed, const ProgramStore& store,
                                     const QString& variable, const QString& value,
                                     QString& error) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), store.home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), store.home.filePath(QStringLiteral("data")));
    environment.insert(variable, value);
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(store.home.path());
    timespec started{};
    clock_gettime(CLOCK_MONOTONIC, &started);
    child.start(installed.program, {});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        error = QStringLiteral("the program did not end");
        return std::nullopt;
    }
    ProgramRun run;
    run.out = child.readAllStandardOutput();
    run.startedNs = static_cast<long long>(started.tv_sec) * 1'000'000'000LL + started.tv_nsec;
    error = QString::fromUtf8(run.out + child.readAllStandardError()).left(2000);
    return run;
}

// Starts the program on the store's home folder and waits for it to report the settled counter.
std::optional<Launch> launch(const InstalledProgram& installed, const ProgramStore& store,
                             QString& error) {
    const std::optional<ProgramRun> run =
        runProgram(installed, store, QStringLiteral("DOVREL_BENCH_WHOLE_ROWS"),
                   QString::number(store.products), error);
    if (!run) return std::nullopt;
    QList<QByteArray> settled;
    QList<QByteArray> whole;
    for (const QByteArray& line : run->out.split('\n')) {
        if (line.startsWith("SETTLED ")) settled = line.split(' ');
        if (line.startsWith("WHOLE ")) whole = line.split(' ');
    }
    // An empty store is whole once it settled, and so is any store for an older library that
    // reads the whole catalog before the counter settles (it says nothing of it).
    if (store.products == 0 || whole.isEmpty()) whole = settled;
    if (settled.size() != 4 || whole.size() != 4 || run->out.contains("UNSETTLED")) {
        return std::nullopt;
    }
    return Launch{run->msSinceStart(settled[1]), run->msSinceStart(whole[1]), whole[2].toDouble(),
                  whole[3].toDouble()};
}

// Until the first sync ended: its moment since the launch, the longest stretch the window's
// thread was busy since the window appeared, and whether it stored the download.
struct SyncedLaunch {
    double ms = 0;
    double longestBusyMs = 0;
    double longestEndedMs = 0;  // since the launch
    bool synced = false;
};

std::optional<SyncedLaunch> launchUntilSynced(const InstalledProgram& installed,
                                              const ProgramStore& store, QString& error) {
    const std::optional<ProgramRun> run = runProgram(
        installed, store, QStringLiteral("DOVREL_BENCH_UNTIL_SYNCED"), QStringLiteral("1"), error);
    if (!run) return std::nullopt;
    QList<QByteArray> words;
    for (const QByteArray& line : run->out.split('\n')) {
        if (line.startsWith("SYNCED ") || line.startsWith("SYNCFAILED ")) words = line.split(' ');
    }
    if (words.size() < 4) return std::nullopt;
    return SyncedLaunch{run->msSinceStart(words[1]), words[2].toDouble(),
                        run->msSinceStart(words[3]), words[0] == "SYNCED"};
}

void skip(benchmark::State& state, const QString& reason) {
    static std::string kept;  // the message must outlive the call
    kept = reason.toStdString();
    state.SkipWithError(kept.c_str());
}

double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// The whole program's start-up, from its launch to a signed-in counter on screen with every
// shown tile painted, a fresh process per launch (so that its peak memory is its own). Each
// iteration starts the program on the given store and on an empty store, one after the other.
// Time: the given store's start-up to its settled counter. Counters: medians of both and their
// ratio, the given store's time until its whole catalog is in the counter's list (whole_ms), the
// peak memory of both with the whole catalog read (the highest of the launches) and its ratio,
// and the processor time of both until then.
void startupAgainstEmpty(benchmark::State& state, StoreKind kind) {
    InstalledProgram installed;
    const ProgramStore empty(StoreKind::empty, installed.server.baseUrl());
    const ProgramStore full(kind, installed.server.baseUrl());
    // One launch each first: the files read at start are in the page cache for both.
    QString error;
    if (!launch(installed, empty, error) || !launch(installed, full, error)) {
        skip(state, error);
        return;
    }
    std::vector<double> fullMs, emptyMs, fullWholeMs, fullCpu, emptyCpu;
    double fullPeak = 0;
    double emptyPeak = 0;
    for (auto _ : state) {
        const std::optional<Launch> e = launch(installed, empty, error);
        const std::optional<Launch> f = e ? launch(installed, full, error) : std::nullopt;
        if (!f) {
            skip(state, error);
            return;
        }
        state.SetIterationTime(f->ms / 1000);
        fullMs.push_back(f->ms);
        fullWholeMs.push_back(f->wholeMs);
        emptyMs.push_back(e->ms);
        fullCpu.push_back(f->processor);
        emptyCpu.push_back(e->processor);
        fullPeak = std::max(fullPeak, f->peakKb);
        emptyPeak = std::max(emptyPeak, e->peakKb);
    }
    state.counters["ms"] = median(fullMs);
    state.counters["empty_ms"] = median(emptyMs);
    state.counters["ratio"] = median(fullMs) / median(emptyMs);
    state.counters["whole_ms"] = median(fullWholeMs);
    state.counters["cpu_ms"] = median(fullCpu);
    state.counters["empty_cpu_ms"] = median(emptyCpu);
    state.counters["peak_kb"] = fullPeak;
    state.counters["empty_peak_kb"] = emptyPeak;
    state.counters["peak_ratio"] = fullPeak / emptyPeak;
}

// 50,000 products and 20,000 customers.
void BM_StartupBigStore(benchmark::State& state) { startupAgainstEmpty(state, StoreKind::bigCatalog); }
BENCHMARK(BM_StartupBigStore)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same catalog and customers with a history of 100,000 sales and audit entries.
void BM_StartupWithHistory(benchmark::State& state) {
    startupAgainstEmpty(state, StoreKind::history);
}
BENCHMARK(BM_StartupWithHistory)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A signed-in store restored online: its first sync downloads the server's data again. Each
// iteration launches the big store (`range(0)` products, `range(1)` customers) against a server
// whose bootstrap carries them (the usual launch: nothing differs), an empty store whose download is
// empty, and the big store against a server that does not answer the download (the window's
// thread then has nothing of it to do). Time: the big store's launch until its download is
// stored. Counters (medians): busy_ms, the longest stretch the window's thread went without
// turning its event loop from the window's first showing until the download was stored, and
// synced_ms, the time until then, for each of the three; and busy_ended_ms, when the big store's
// longest stretch ended.
void BM_OnlineLaunch(benchmark::State& state) {
    const int productCount = static_cast<int>(state.range(0));
    const int customerCount = static_cast<int>(state.range(1));
    InstalledProgram withDownload;
    InstalledProgram emptyDownload;
    InstalledProgram noDownload;
    withDownload.server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/sync/bootstrap"),
                           compressedJson(bigStoreAsDownloaded(productCount, customerCount)));
    emptyDownload.server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/sync/bootstrap"),
                            compressedJson({{"sync_cursor", "bench-cursor"}}));
    const ProgramStore big(StoreKind::bigCatalog, withDownload.server.baseUrl(), productCount,
                           customerCount);
    const ProgramStore empty(StoreKind::empty, emptyDownload.server.baseUrl());
    const ProgramStore unanswered(StoreKind::bigCatalog, noDownload.server.baseUrl(),
                                  productCount, customerCount);
    QString error;
    // One launch each first, for the page cache; the big store's download is then stored.
    if (!launchUntilSynced(withDownload, big, error) ||
        !launchUntilSynced(emptyDownload, empty, error) ||
        !launchUntilSynced(noDownload, unanswered, error)) {
        skip(state, error);
        return;
    }
    std::vector<double> busy, busyEnded, synced, emptyBusy, emptySynced, noneBusy, noneEnded;
    for (auto _ : state) {
        const std::optional<SyncedLaunch> b = launchUntilSynced(withDownload, big, error);
        const std::optional<SyncedLaunch> e =
            b ? launchUntilSynced(emptyDownload, empty, error) : std::nullopt;
        const std::optional<SyncedLaunch> n =
            e ? launchUntilSynced(noDownload, unanswered, error) : std::nullopt;
        if (!n) {
            skip(state, error);
            return;
        }
        if (!b->synced || !e->synced) {
            skip(state, QStringLiteral("a download was not stored"));
            return;
        }
        state.SetIterationTime(b->ms / 1000);
        busy.push_back(b->longestBusyMs);
        busyEnded.push_back(b->longestEndedMs);
        synced.push_back(b->ms);
        emptyBusy.push_back(e->longestBusyMs);
        emptySynced.push_back(e->ms);
        noneBusy.push_back(n->longestBusyMs);
        noneEnded.push_back(n->ms);
    }
    state.counters["busy_ms"] = median(busy);
    state.counters["busy_ended_ms"] = median(busyEnded);
    state.counters["synced_ms"] = median(synced);
    state.counters["empty_busy_ms"] = median(emptyBusy);
    state.counters["empty_synced_ms"] = median(emptySynced);
    state.counters["unanswered_busy_ms"] = median(noneBusy);
    state.counters["unanswered_ended_ms"] = median(noneEnded);
}
BENCHMARK(BM_OnlineLaunch)
    ->Args({100000, 50000})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
