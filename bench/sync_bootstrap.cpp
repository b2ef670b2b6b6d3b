#include "shared/data/customer_row_mapping.h"
#include "core/database/local_database_provider.h"
#include "shared/data/product_category_row_mapping.h"
#include "shared/data/product_row_mapping.h"
#include "core/database/sqlite_database.h"
#include "core/database/table_rows.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sync/application/sync_download_job.h"
#include "features/sync/application/sync_payload_applier.h"
#include "features/sync/data/sync_payload_reader.h"
#include "shared/data/synced_tables.h"
#include "support/test_environment.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace dovrel {
namespace {

using Json = nlohmann::ordered_json;

// A bootstrap answer as the server sends it, texts and numbers mixed as they come.
Json bootstrapAnswer(int productCount, int customerCount) {
    Json categories = Json::array();
    for (int i = 0; i < 40; ++i) {
        categories.push_back({{"id", "cat-" + std::to_string(i)},
                              {"name_ar", "فئة " + std::to_string(i)},
                              {"name_en", "Category " + std::to_string(i)}});
    }
    Json products = Json::array();
    for (int i = 0; i < productCount; ++i) {
        products.push_back({{"id", "product-" + std::to_string(i)},
                            {"sku", "SKU-" + std::to_string(i)},
                            {"barcode", std::to_string(6200000000000LL + i)},
                            {"name_ar", "منتج رقم " + std::to_string(i)},
                            {"name_en", "Product " + std::to_string(i)},
                            {"category_id", "cat-" + std::to_string(i % 40)},
                            {"unit_name_ar", "قطعة"},
                            {"price", std::to_string(250 + i % 997) + ".5"},
                            {"cost", 200.0 + i % 991},
                            {"stock", i % 500},
                            {"is_new", i % 10 == 0}});
    }
    Json customers = Json::array();
    for (int i = 0; i < customerCount; ++i) {
        customers.push_back({{"id", "customer-" + std::to_string(i)},
                             {"name", "زبون " + std::to_string(i)},
                             {"phone", "0770" + std::to_string(1000000 + i)},
                             {"type", i % 5 == 0 ? "supplier" : "customer"},
                             {"balance", (i % 300) * 1000}});
    }
    return {{"categories", std::move(categories)},
            {"products", std::move(products)},
            {"customers", std::move(customers)},
            {"settings_pos", {{"store_name", "متجر القياس"}}},
            {"sync_cursor", "bench-cursor"}};
}

// Reading the answer and handing every list to its owner, which stores it, again and again
// over what the previous bootstrap stored.
void BM_ApplyBootstrap(benchmark::State& state) {
    const Json answer =
        bootstrapAnswer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::BenchStore store;
    for (auto _ : state) {
        const SyncPayload payload = readSyncPayload(answer, store.env.clock().now());
        applySyncPayload(store.container, payload);
    }
    state.counters["products"] = static_cast<double>(loadProducts(*store.db).size());
    state.counters["customers"] = static_cast<double>(loadCustomers(*store.db).size());
}
BENCHMARK(BM_ApplyBootstrap)
    ->Args({50000, 20000})
    ->Args({100000, 50000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The same without the reading: the part that stores and publishes.
void BM_ApplyReadBootstrap(benchmark::State& state) {
    const Json answer =
        bootstrapAnswer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::BenchStore store;
    const SyncPayload payload = readSyncPayload(answer, store.env.clock().now());
    for (auto _ : state) applySyncPayload(store.container, payload);
}
BENCHMARK(BM_ApplyReadBootstrap)
    ->Args({50000, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The same answer as a launch now meets it: read, planned and, where it differs, written on a
// worker; this thread only takes the work, applies the rest, commits and publishes. Over a store
// that already holds that answer (the usual launch: nothing is written) or, with the third
// argument 1, one whose every price and balance differs from it. Time: from the answer's arrival
// until it is stored. Counters (medians): window_ms, the time this thread spent on it, against
// which BM_ApplyBootstrap is the whole of it on this thread; commit_ms, the commit alone of the
// downloads that wrote.
void BM_DownloadOffThread(benchmark::State& state) {
    const int products = static_cast<int>(state.range(0));
    const int customers = static_cast<int>(state.range(1));
    const bool changing = state.range(2) == 1;
    const auto bodyOf = [](const Json& answer) {
        return ApiAnswerBody{QByteArray::fromStdString(answer.dump()),
                             QByteArrayLiteral("application/json"), 200};
    };
    const ApiAnswerBody same = bodyOf(bootstrapAnswer(products, customers));
    Json other = bootstrapAnswer(products, customers);
    for (Json& p : other["products"]) p["cost"] = p["cost"].get<double>() + 1;
    for (Json& c : other["customers"]) c["balance"] = c["balance"].get<double>() + 1;
    const ApiAnswerBody changed = bodyOf(other);
    bench::BenchStore store;
    store.container.read(productCatalogProvider);
    store.container.read(customersProvider);
    const QString path = store.db->operationalDatabase()->path();
    const auto download = [&](const ApiAnswerBody& body, double& windowMs, double& commitMs) {
        const std::shared_ptr<SyncDownloadJob> job =
            SyncDownloadJob::start(path, body, store.env.clock().now());
        for (;;) {
            const QFuture<void> next = job->next();
            while (!next.isFinished()) std::this_thread::sleep_for(std::chrono::microseconds(200));
            const auto start = std::chrono::steady_clock::now();
            SyncDownloadJob::Ready* ready = job->take();
            if (ready == nullptr) continue;
            applySyncDownload(store.container, *ready, {}, [&] {
                const auto committing = std::chrono::steady_clock::now();
                job->commit();
                commitMs = bench::millisSince(committing);
            });
            job->end();
            windowMs = bench::millisSince(start);
            return;
        }
    };
    double ignored = 0;
    download(same, ignored, ignored);
    std::vector<double> window, commit;
    bool flip = false;
    for (auto _ : state) {
        double windowMs = 0;
        double commitMs = 0;
        flip = !flip;
        download(changing && flip ? changed : same, windowMs, commitMs);
        window.push_back(windowMs);
        // Only a download that writes has a commit to speak of.
        if (!changing || flip) commit.push_back(commitMs);
    }
    state.counters["window_ms"] = bench::percentile(window, 0.5);
    state.counters["commit_ms"] = bench::percentile(commit, 0.5);
}
BENCHMARK(BM_DownloadOffThread)
    ->Args({50000, 20000, 0})
    ->Args({50000, 20000, 1})
    ->Args({100000, 50000, 0})
    ->Args({100000, 50000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// The floor to compare with: the same rows, already read, written with one prepared insert per
// table in one transaction over the previous run's rows.
void BM_BareBulkInsert(benchmark::State& state) {
    const Json answer =
        bootstrapAnswer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::BenchStore store;
    const SyncPayload payload = readSyncPayload(answer, store.env.clock().now());
    const auto rowsOf = [](const auto& records, auto toRow) {
        QList<DbRow> rows;
        rows.reserve(records.size());
        for (const auto& r : records) rows.append(toRow(r));
        return rows;
    };
    for (auto _ : state) {
        store.db->runInOperationalTransaction([&](SqliteDatabase& db) {
            replaceTableRows(db, QStringLiteral("categories"),
                             rowsOf(*payload.categories, productCategoryToRow));
            replaceTableRows(db, QStringLiteral("products"),
                             rowsOf(*payload.products, productToRow));
            replaceTableRows(db, QStringLiteral("customers"),
                             rowsOf(*payload.customers, customerToRow));
        });
    }
    state.counters["products"] = static_cast<double>(loadProducts(*store.db).size());
    state.counters["customers"] = static_cast<double>(loadCustomers(*store.db).size());
}
BENCHMARK(BM_BareBulkInsert)->Args({50000, 20000})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace dovrel
