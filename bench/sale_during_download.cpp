#include "bench_support.h"
#include "year_history.h"
#include "core/database/sqlite_database.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/sync/application/sync_download_job.h"
#include "features/sync/application/sync_payload_applier.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/sync/data/sync_push_batch.h"
#include "support/await_task.h"
#include "support/fake_platform_server.h"
#include "features/work_sessions/application/work_sessions_providers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace dovrel {
namespace {

using bench::kLines;
using Json = nlohmann::ordered_json;

// A signed-in store of a large shop's catalog and customers with its controllers restored and a
// shift open, a product and a customer made here (which the server's lists lack, so that a
// download keeps them as they are here), and a counter cart of five lines, one of them the product
// made here. Every sale is on credit for the customer made here: its balance changes, and its
// sale waits for the server. `waiting` sales of the store's customers and a tenth as many debt
// payments wait for the server too, as after a day offline.
struct Store : bench::BenchStore {
    Store(int productCount, int customers, int waiting = 0)
        : products(productCount), customerCount(customers) {
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            bench::seedHistory(sql, 0, 0, productCount, customers);
            for (int n = 1; n <= waiting; ++n) {
                const TimePoint at = bench::historyEnd() + std::chrono::seconds(n);
                insertOfflineJob(sql, offlineJobForSale(bench::yearSale(n, at), at));
            }
            for (int n = 1; n <= waiting / 10; ++n) {
                const std::string id = "debt-pay-" + std::to_string(n);
                const std::string customer = "customer-" + std::to_string(1 + n * 37 % customers);
                db->addOfflineEvent(QString::fromStdString(id),
                                    {{"id", id},
                                     {"customer_id", customer},
                                     {"amount", 500.0},
                                     {"paid_at", "2026-04-19T09:00:00.000"}},
                                    SyncPushBatch::debtPaymentEventType);
            }
        });
        if (!container.read(workSessionsProvider).openShift(std::nullopt, 0)) std::abort();
        mine.id = QStringLiteral("product-made-here");
        mine.sku = QStringLiteral("HERE-1");
        mine.barcode = QStringLiteral("2990000000017");
        mine.nameAr = QStringLiteral("خبز البيت");
        mine.nameEn = QStringLiteral("House bread");
        mine.categoryId = QStringLiteral("cat-1");
        mine.unitNameAr = QStringLiteral("قطعة");
        mine.price = 500;
        mine.cost = 300;
        mine.stock = 1000000000;
        catalog().createProduct(mine, QStringLiteral("branch-main"));
        Customer neighbour;
        neighbour.id = QStringLiteral("customer-made-here");
        neighbour.name = kNeighbour;
        neighbour.phone = QStringLiteral("07721234567");
        if (!container.read(customersProvider).addCustomer(neighbour)) std::abort();
        for (int i = 0; i < kLines - 1; ++i) {
            Product p = catalog().state().products[i * 9973 % products];
            cart.append(CartItem{p, 2, p.price});
        }
        cart.append(CartItem{mine, 1, mine.price});
        // One sale first, so that every controller it touches has read its history.
        if (!sell()) std::abort();
    }
    ProductCatalogController& catalog() { return container.read(productCatalogProvider); }
    // A counter checkout on credit for the customer made here: stock, balance, movements,
    // journal, shift, audit, the queued job and the sale itself in one transaction.
    bool sell() {
        SalesController& sales = container.read(salesProvider);
        sales.createDraftFromPos(cart, kNeighbour, OrderType::cash);
        sales.setPaymentMethod(QStringLiteral("credit"), QStringLiteral("آجل"));
        return sales.saveCurrentSaleAndReturn().has_value();
    }
    // The product made here repriced and the customer made here paid a little, as the shop does
    // while a download is planned.
    void changeWhatIsMadeHere() {
        mine.price += 1;
        catalog().updateProduct(mine, QStringLiteral("branch-main"));
        if (!container.read(customersProvider).adjustBalance(QStringLiteral("customer-made-here"),
                                                             -1)) {
            std::abort();
        }
    }
    QString path() const { return db->operationalDatabase()->path(); }

    static inline const QString kNeighbour = QStringLiteral("جار المحل");
    const int products;
    const int customerCount;
    Product mine;
    QList<CartItem> cart;
};

// The server's data with every product's price and every customer's balance other than the
// store's: the whole catalog and customer list are written again.
ApiAnswerBody changedDownload(const Store& store, int round) {
    Json products = Json::array();
    for (int n = 1; n <= store.products; ++n) {
        products.push_back(bench::productAsServed(n, 250.0 + n % 997 + round));
    }
    Json customers = Json::array();
    for (int n = 1; n <= store.customerCount; ++n) {
        customers.push_back(bench::customerAsServed(n, 1000.0 * round));
    }
    const Json answer = {{"products", std::move(products)},
                         {"customers", std::move(customers)},
                         {"sync_cursor", "round-" + std::to_string(round)}};
    return ApiAnswerBody{QByteArray::fromStdString(answer.dump()),
                         QByteArrayLiteral("application/json"), 200};
}

// Whether a writer holds the store: a connection that neither waits nor asks anyone to give way
// tries to begin writing.
bool storeHeld(sqlite3* probe) {
    const int rc = sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc == SQLITE_BUSY;
}

qint64 logSize(const QString& storePath) {
    return QFileInfo(storePath + QStringLiteral("-wal")).size();
}

QDateTime logWritten(const QString& storePath) {
    return QFileInfo(storePath + QStringLiteral("-wal")).lastModified();
}

// Runs the download to its end as the sync does: taken, applied with the rest and committed here.
void finishDownload(Store& store, const std::shared_ptr<SyncDownloadJob>& job) {
    for (;;) {
        QFuture<void> next = job->next();
        while (!next.isFinished()) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        SyncDownloadJob::Ready* ready = job->take();
        if (ready == nullptr) continue;
        applySyncDownload(store.container, *ready, {}, [&] { job->commit(); });
        job->end();
        return;
    }
}

// When the measured sale comes: while the download writes its rows, or once it writes its
// pages ahead into the log (its rows stay in its cache until then, so the log's file is written
// again only then).
enum class Moment { writing, writingAhead };

// A counter sale recorded while a download writes `products` and `customers` on its worker, against the same sale in the same store when nothing else writes, in the same
// run. While the download reads and plans, the product and the customer made here change every
// 20 ms, so that it brings its plan up to the store under the lock. With `overtakes`, that many
// sales come first, each while the download holds the store, so that it begins again each time:
// the worst case of a busy counter. Time: the last sale. Counters (medians): sale_ms, quiet_ms and
// their ratio; after_ms, a sale the moment the download is stored, while its worker still copies
// the log into the store; how long the download took from its start until it was stored, with the
// sales in its middle; and how often it planned.
void saleDuringDownload(benchmark::State& state, int overtakes, Moment moment, std::int64_t products,
                        std::int64_t customers, std::int64_t waiting) {
    Store store(static_cast<int>(products), static_cast<int>(customers), static_cast<int>(waiting));
    sqlite3* probe = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(store.path()).constData(), &probe,
                        SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("the store cannot be watched");
        return;
    }
    std::vector<double> during, quiet, after, downloads, plans;
    const auto timedSale = [&] {
        const auto start = std::chrono::steady_clock::now();
        if (!store.sell()) std::abort();
        return bench::millisSince(start);
    };
    const auto sellWhenHeld = [&](const std::optional<QDateTime>& logWrittenBefore) {
        while (!storeHeld(probe) ||
               (logWrittenBefore && logWritten(store.path()) == *logWrittenBefore)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return timedSale();
    };
    const auto changeUntilHeld = [&] {
        while (!storeHeld(probe)) {
            store.changeWhatIsMadeHere();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    int round = 0;
    for (auto _ : state) {
        if (!backgroundPool()->waitForDone(60000)) std::abort();
        quiet.push_back(timedSale());
        ApiAnswerBody body = changedDownload(store, ++round);

        const auto started = std::chrono::steady_clock::now();
        const std::shared_ptr<SyncDownloadJob> job =
            SyncDownloadJob::start(store.path(), std::move(body), store.env.clock().now());
        changeUntilHeld();
        // Held: the download's rows stay in its cache until its write-ahead writes the log.
        std::optional<QDateTime> heldLog;
        if (moment == Moment::writingAhead) heldLog = logWritten(store.path());
        for (int i = 0; i < overtakes; ++i) sellWhenHeld(std::nullopt);
        const double saleMs = sellWhenHeld(heldLog);
        state.SetIterationTime(saleMs / 1000);
        during.push_back(saleMs);
        finishDownload(store, job);
        downloads.push_back(bench::millisSince(started));
        plans.push_back(job->plansMade());
        after.push_back(timedSale());
    }
    sqlite3_close_v2(probe);
    const auto median = [](std::vector<double> v) { return bench::percentile(std::move(v), 0.5); };
    state.counters["sale_ms"] = median(during);
    state.counters["quiet_ms"] = median(quiet);
    state.counters["ratio"] = median(during) / median(quiet);
    state.counters["after_ms"] = median(after);
    state.counters["download_ms"] = median(downloads);
    state.counters["plans"] = median(plans);
}

void BM_SaleDuringDownload(benchmark::State& state) {
    saleDuringDownload(state, 0, state.range(0) == 0 ? Moment::writing : Moment::writingAhead,
                       state.range(1), state.range(2), state.range(3));
}
// 0: the sale comes while the download writes; 1: during its write-ahead. Then the products, the
// customers and the sales waiting for the server.
BENCHMARK(BM_SaleDuringDownload)
    ->Args({0, 100000, 50000, 5000})
    ->Args({1, 100000, 50000, 5000})
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

// Four sales overtake the download, so that the fifth meets its fifth beginning.
void BM_SaleDuringOvertakenDownload(benchmark::State& state) {
    saleDuringDownload(state, 4, Moment::writing, state.range(0), state.range(1), state.range(2));
}
BENCHMARK(BM_SaleDuringOvertakenDownload)
    ->Args({100000, 50000, 5000})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A download of `range(1)` products and `range(2)` customers, with `range(3)` sales waiting for the
// server, while the counter records a sale
// every `range(0)` milliseconds (none with 0), from the download's start until it is stored; each
// sale changes the product and the customer made here. Time: from
// the start until stored. Counters (medians): stored_s; pauses, that time in the counter's
// pauses; log_mb, the largest the store's log grew meanwhile; sales and the longest sale_ms;
// plans, how often the download planned its lists.
void BM_DownloadDuringBusyCounter(benchmark::State& state) {
    Store store(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
                static_cast<int>(state.range(3)));
    const auto pause = std::chrono::milliseconds(state.range(0));
    std::vector<double> stored, logs, longest, sales, plans;
    int round = 0;
    for (auto _ : state) {
        if (!backgroundPool()->waitForDone(60000)) std::abort();
        ApiAnswerBody body = changedDownload(store, ++round);
        const auto started = std::chrono::steady_clock::now();
        const std::shared_ptr<SyncDownloadJob> job =
            SyncDownloadJob::start(store.path(), std::move(body), store.env.clock().now());
        auto nextSale = started + pause;
        qint64 largestLog = 0;
        double longestSale = 0;
        int sold = 0;
        for (;;) {
            largestLog = std::max(largestLog, logSize(store.path()));
            if (job->next().isFinished()) {
                if (SyncDownloadJob::Ready* ready = job->take()) {
                    applySyncDownload(store.container, *ready, {}, [&] { job->commit(); });
                    job->end();
                    plans.push_back(job->plansMade());
                    break;
                }
            }
            if (pause.count() > 0 && std::chrono::steady_clock::now() >= nextSale) {
                const auto start = std::chrono::steady_clock::now();
                if (!store.sell()) std::abort();
                longestSale = std::max(longestSale, bench::millisSince(start));
                ++sold;
                nextSale += pause;
            }
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double storedMs = bench::millisSince(started);
        state.SetIterationTime(storedMs / 1000);
        // The worker's copy of the log into the store, which the log's size also shows.
        while (!backgroundPool()->waitForDone(1)) {
            largestLog = std::max(largestLog, logSize(store.path()));
        }
        stored.push_back(storedMs / 1000);
        logs.push_back(static_cast<double>(largestLog) / (1 << 20));
        longest.push_back(longestSale);
        sales.push_back(sold);
    }
    const auto median = [](std::vector<double> v) { return bench::percentile(std::move(v), 0.5); };
    state.counters["stored_s"] = median(stored);
    if (pause.count() > 0) {
        state.counters["pauses"] = median(stored) * 1000 / static_cast<double>(pause.count());
        state.counters["sales"] = median(sales);
        state.counters["sale_ms"] = median(longest);
    }
    state.counters["log_mb"] = median(logs);
    state.counters["plans"] = median(plans);
}
BENCHMARK(BM_DownloadDuringBusyCounter)
    ->Args({0, 100000, 50000, 5000})
    ->Args({2000, 100000, 50000, 5000})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The first push after an outage: `range(2)` waiting sales and a tenth as many debt payments sent
// to a server that confirms them all, in a store of `range(0)` products and `range(1)` customers.
// Time: the push from its start to its end. Counters: push_ms; busy_ms, the longest stretch the
// window's thread went without turning its event loop meanwhile; quiet_ms, a counter sale in the
// same store before, beside it; sent, the sales the request carried.
void BM_FirstPushAfterOutage(benchmark::State& state) {
    const int waiting = static_cast<int>(state.range(2));
    Store store(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), waiting);
    test::FakePlatformServer server;
    server.start();
    AuthSession session = bench::benchStoreSession();
    session.username = QStringLiteral("admin");
    session.baseUrl = server.baseUrl();
    store.container.read(authSessionProvider).save(session);
    for (auto _ : state) {
        const auto quietStart = std::chrono::steady_clock::now();
        if (!store.sell()) std::abort();
        const double quietMs = bench::millisSince(quietStart);
        nlohmann::ordered_json confirmed = nlohmann::ordered_json::array();
        for (const OfflineSyncJob& job : fetchUnsyncedJobs(*store.db)) {
            confirmed.push_back(job.id.toStdString());
        }
        server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/sync/push-sales"),
                  test::FakePlatformServer::Answer::json(200, {{"synced_ids", confirmed}}));
        SyncController& sync = store.container.read(syncProvider);
        // The window's turns: a timer that fires as often as the loop lets it.
        QTimer tick;
        tick.setInterval(0);
        auto last = std::chrono::steady_clock::now();
        double longest = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const auto now = std::chrono::steady_clock::now();
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        });
        const auto start = std::chrono::steady_clock::now();
        tick.start();
        last = start;
        const int sent = test::awaitTask(sync.pushPendingSales(), std::chrono::minutes(2));
        const double pushMs = bench::millisSince(start);
        longest = std::max(longest, bench::millisSince(last));
        tick.stop();
        state.SetIterationTime(pushMs / 1000);
        state.counters["push_ms"] = pushMs;
        state.counters["busy_ms"] = longest;
        state.counters["quiet_ms"] = quietMs;
        state.counters["sent"] = sent;
        if (!fetchUnsyncedJobs(*store.db).isEmpty()) state.SkipWithError("jobs still wait");
    }
}
BENCHMARK(BM_FirstPushAfterOutage)
    ->Args({100000, 50000, 5000})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
