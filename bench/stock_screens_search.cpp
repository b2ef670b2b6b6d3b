#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "core/theme/app_theme.h"
#include "features/inventory_transfers/presentation/inventory_transfer_screen.h"
#include "features/inventory_transfers/presentation/transfer_product_model.h"
#include "features/purchases/presentation/purchase_product_model.h"
#include "features/purchases/presentation/purchases_screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace dovrel {
namespace {

using Clock = std::chrono::steady_clock;
using bench::millisSince;
using bench::percentile;

// A store with a catalog of the given size, painted as the program paints it.
struct Store : bench::TranslatedBenchStore {
    explicit Store(int products) {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        db->runInOperationalTransaction(
            [&](SqliteDatabase& sql) { bench::seedHistory(sql, 0, 0, products); });
    }
};

// What a storekeeper types into the search: a product's name, then a scanned barcode, each
// cleared again (select all and delete).
QStringList typedQueries(int products) {
    const int n = std::max(1, products / 3);
    return {QStringLiteral("منتج رقم 4"),
            QStringLiteral("62%1").arg(10000000000LL + n)};
}

// Each key is delivered to the search field and the event loop's turn after it is run: that is
// the time one key holds the window. After each query the field is cleared with a key too, and
// the search of the whole catalog that follows runs out before the next query (timed apart: the
// rest of the search, over later turns). Reported: one key (p50, p99), the rest (p50).
template <typename Screen, typename Model>
void typeInto(benchmark::State& state, Screen& screen, Model& model, int products) {
    screen.resize(1366, 768);
    screen.show();
    const auto finish = [&] {
        QApplication::processEvents();
        while (model.isSearching()) QApplication::processEvents();
    };
    finish();
    QLineEdit* search = screen.searchField();
    std::vector<double> keys;
    std::vector<double> rests;
    const QStringList queries = typedQueries(products);
    for (auto _ : state) {
        const Clock::time_point iteration = Clock::now();
        for (const QString& query : queries) {
            for (const QChar ch : query) {
                const Clock::time_point key = Clock::now();
                QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
                QApplication::processEvents();
                keys.push_back(millisSince(key));
            }
            const Clock::time_point rest = Clock::now();
            finish();
            rests.push_back(millisSince(rest));
            if (model.rowCount() == 0) state.SkipWithError("nothing found");
            search->selectAll();
            const Clock::time_point key = Clock::now();
            QTest::keyClick(search, Qt::Key_Backspace);
            QApplication::processEvents();
            keys.push_back(millisSince(key));
            finish();
        }
        state.SetIterationTime(millisSince(iteration) / 1000);
    }
    state.counters["key_p50_ms"] = percentile(keys, 0.5);
    state.counters["key_p99_ms"] = percentile(keys, 0.99);
    state.counters["rest_of_search_p50_ms"] = percentile(rests, 0.5);
}

// The purchases screen's product search. Argument: products in the catalog.
void BM_PurchasesKeystroke(benchmark::State& state) {
    const int products = static_cast<int>(state.range(0));
    Store store(products);
    PurchasesScreen screen(store.container);
    typeInto(state, screen, *screen.productModel(), products);
}
BENCHMARK(BM_PurchasesKeystroke)
    ->Arg(500)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The inventory transfer screen's product search. Argument: products in the catalog.
void BM_TransferKeystroke(benchmark::State& state) {
    const int products = static_cast<int>(state.range(0));
    Store store(products);
    InventoryTransferScreen screen(store.container);
    typeInto(state, screen, *screen.productModel(), products);
}
BENCHMARK(BM_TransferKeystroke)
    ->Arg(500)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
