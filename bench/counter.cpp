#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/pos/application/pos_providers.h"
#include "features/pos/presentation/pos_product_delegate.h"
#include "features/pos/presentation/pos_screen.h"
#include "features/products/application/products_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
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

// A counter on screen (offscreen, 1366x768) over a catalog of the given size, a
// shift open.
struct Counter : bench::BenchStore {
    explicit Counter(int products) {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // Painted as the program paints it: its style, style sheet and fonts.
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        translator.initialize();
        container.overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        db->runInOperationalTransaction(
            [&](SqliteDatabase& sql) { bench::seedHistory(sql, 0, 0, products); });
        if (!container.read(workSessionsProvider).openShift(std::nullopt, 0)) std::abort();
        screen = std::make_unique<PosScreen>(container);
        screen->resize(1366, 768);
        screen->show();
        // At rest: the catalog read whole after the first page the counter showed at once.
        // Waits asleep: the reading worker runs only when this thread does not.
        while (!container.read(catalogPreloadProvider).whole()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        settle();
    }
    ~Counter() { screen.reset(); }

    // The counter at rest between two customers: every event run and every shown tile painted.
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        auto* tiles = dynamic_cast<PosProductDelegate*>(screen->grid()->itemDelegate());
        while (tiles && tiles->hasWaitingTiles()) QApplication::processEvents();
    }
    PosController& pos() { return container.read(posControllerProvider); }
    QLineEdit* search() { return screen->searchField(); }

    Translator translator{env.path(QStringLiteral("lang.ini"))};
    std::unique_ptr<PosScreen> screen;
};

// Customers at the counter, five products each: for each product a scanner types the 13 digits
// of its barcode and Enter, each key delivered to the search field and its events run; the
// product becomes a cart line and the grid settles back on the whole catalog (every shown tile
// painted) before the next scan. After the fifth the cart is emptied for the next customer and
// the grid settles again. All of it is timed: time per iteration is one customer. Reported: the
// scan to its cart line (p50, p99), the scan until the grid has settled (p50, p99), and one
// keystroke (p99).
void BM_CounterScan(benchmark::State& state) {
    constexpr int kScansPerCustomer = 5;
    const int products = static_cast<int>(state.range(0));
    Counter counter(products);
    std::vector<double> scans;
    std::vector<double> settledScans;
    std::vector<double> keys;
    int n = 0;
    for (auto _ : state) {
        const Clock::time_point customer = Clock::now();
        for (int line = 0; line < kScansPerCustomer; ++line) {
            const int id = 1 + (n++ * 7919) % products;
            const QString code = QStringLiteral("62%1").arg(10000000000LL + id);
            const Clock::time_point start = Clock::now();
            for (const QChar digit : code) {
                const Clock::time_point key = Clock::now();
                QTest::keyClick(counter.search(), digit.toLatin1());
                QApplication::processEvents();
                keys.push_back(millisSince(key));
            }
            QTest::keyClick(counter.search(), Qt::Key_Return);
            QApplication::processEvents();
            scans.push_back(millisSince(start));
            counter.settle();
            settledScans.push_back(millisSince(start));
            const auto& cart = counter.pos().state().cartItems;
            if (cart.size() != line + 1 ||
                cart[line].product.id != QStringLiteral("product-%1").arg(id)) {
                state.SkipWithError("the scanned product is not the cart's line");
            }
        }
        counter.pos().clearCart();
        counter.settle();
        state.SetIterationTime(millisSince(customer) / 1000);
    }
    state.counters["scan_p50_ms"] = percentile(scans, 0.5);
    state.counters["scan_p99_ms"] = percentile(scans, 0.99);
    state.counters["settled_scan_p50_ms"] = percentile(settledScans, 0.5);
    state.counters["settled_scan_p99_ms"] = percentile(settledScans, 0.99);
    state.counters["key_p50_ms"] = percentile(keys, 0.5);
    state.counters["key_p99_ms"] = percentile(keys, 0.99);
}
BENCHMARK(BM_CounterScan)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

// A hand typing a name: the grid filters as each key comes. Timed: each key with the turn of
// the event loop after it (p50, p99), and, once typed, the time until the whole catalog has been
// looked at.
void BM_CounterTyping(benchmark::State& state) {
    Counter counter(static_cast<int>(state.range(0)));
    const QString typed = QStringLiteral("منتج رقم 4");
    auto& filtered = counter.container.read(filteredPosProductsProvider);
    std::vector<double> keys;
    std::vector<double> rests;
    for (auto _ : state) {
        state.PauseTiming();
        counter.search()->clear();
        while (!filtered.isComplete()) QApplication::processEvents();
        state.ResumeTiming();
        double total = 0;
        for (const QChar ch : typed) {
            const Clock::time_point key = Clock::now();
            QTest::sendKeyEvent(QTest::Click, counter.search(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
            QApplication::processEvents();
            const double ms = millisSince(key);
            keys.push_back(ms);
            total += ms;
        }
        const Clock::time_point rest = Clock::now();
        while (!filtered.isComplete()) QApplication::processEvents();
        rests.push_back(millisSince(rest));
        state.SetIterationTime(total / 1000);
        if (filtered.state().isEmpty()) state.SkipWithError("nothing found");
    }
    state.counters["key_p50_ms"] = percentile(keys, 0.5);
    state.counters["key_p99_ms"] = percentile(keys, 0.99);
    state.counters["rest_of_search_p50_ms"] = percentile(rests, 0.5);
}
BENCHMARK(BM_CounterTyping)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
