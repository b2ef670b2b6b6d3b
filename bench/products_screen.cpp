#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "features/products/application/catalog_administration.h"
#include "features/products/application/products_providers.h"
#include "features/products/data/stored_catalog.h"
#include "features/products/presentation/product_card_delegate.h"
#include "features/products/presentation/product_grid_view.h"
#include "features/products/presentation/products_list_model.h"
#include "features/products/presentation/products_screen.h"

#include "bench_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

namespace dovrel {
namespace {

constexpr int kCatalog = 100000;

struct ScreenStore : bench::TranslatedBenchStore {
    explicit ScreenStore(int size) { catalog().replaceProducts(bench::benchCatalog(size, 7)); }
    ProductCatalogController& catalog() { return container.read(productCatalogProvider); }
};

// Wall and CPU time of one piece of work on the window's thread, in milliseconds.
class Stopwatch {
public:
    Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(threadCpu()) {}
    double wallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_)
            .count();
    }
    double cpuMs() const { return (threadCpu() - cpu_) / 1e6; }

private:
    static double threadCpu() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
    }
    std::chrono::steady_clock::time_point wall_;
    double cpu_;
};

// Times measured per piece of work, reported as their median, 99th percentile and maximum.
struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;
    void add(const Stopwatch& w) {
        wall.push_back(w.wallMs());
        cpu.push_back(w.cpuMs());
    }
    void report(benchmark::State& state, const std::string& prefix) {
        const auto at = [](std::vector<double>& v, std::size_t percent) {
            std::sort(v.begin(), v.end());
            return v[std::min(v.size() - 1, v.size() * percent / 100)];
        };
        if (wall.empty()) return;
        state.counters[prefix + "p50_ms"] = at(wall, 50);
        state.counters[prefix + "p99_ms"] = at(wall, 99);
        state.counters[prefix + "max_ms"] = wall.back();
        state.counters[prefix + "cpu_p50_ms"] = at(cpu, 50);
        state.counters[prefix + "cpu_p99_ms"] = at(cpu, 99);
    }
};

// The products screen at 1366x768 in its grid, over the bench catalog.
struct ShownScreen {
    explicit ShownScreen(int size) : store(size), screen(store.container, [] { return true; }) {
        screen.resize(1366, 768);
        screen.show();
        QCoreApplication::processEvents();
    }
    // Types the text as one key, then lets the search end on later turns of the loop; the key
    // and each later turn count as a piece of work that holds the window.
    void type(const QString& text, benchmark::State& state, Times& keys, Times& turns,
              std::vector<double>& searches) {
        const Stopwatch search;
        {
            const Stopwatch key;
            screen.searchEdit()->setText(text);
            screen.gridView()->viewport()->repaint();
            keys.add(key);
            state.SetIterationTime(key.wallMs() / 1000);
        }
        // The search's slices and the new cards painted on later turns.
        while (screen.model()->isSearching() || cardsWait()) {
            const Stopwatch turn;
            QCoreApplication::processEvents();
            turns.add(turn);
        }
        // What the last turn asked to paint.
        const Stopwatch paint;
        QCoreApplication::processEvents();
        turns.add(paint);
        searches.push_back(search.wallMs());
    }
    bool cardsWait() const { return screen.cardDelegate()->hasWaitingCards(); }
    // Runs the turns that paint the cards a step left waiting, each timed.
    void paintWaitingCards(Times& turns) {
        while (cardsWait()) {
            const Stopwatch turn;
            QCoreApplication::processEvents();
            turns.add(turn);
        }
    }

    ScreenStore store;
    ProductsScreen screen;
};

// The steps (keys, scrolls) and the later turns that end what a step left: the search's slices
// and the cards left waiting.
void reportSteps(benchmark::State& state, Times& steps, Times& turns, const std::string& step) {
    const std::size_t stepCount = std::max<std::size_t>(1, steps.wall.size());
    state.counters["later_turns_per_step"] =
        static_cast<double>(turns.wall.size()) / static_cast<double>(stepCount);
    steps.report(state, step);
    turns.report(state, "later_turn_");
}

void reportKeys(benchmark::State& state, Times& keys, Times& turns, std::vector<double> searches) {
    reportSteps(state, keys, turns, "key_");
    std::sort(searches.begin(), searches.end());
    if (!searches.empty()) state.counters["search_done_max_ms"] = searches.back();
}

// One keystroke in the products screen's search field: the filtered view, the chips, the
// model and the grid laid out and painted again (offscreen). The time reported is the key's
// own; the later turns that finish the search are reported beside it.
void BM_ProductsScreenKeystroke(benchmark::State& state) {
    ShownScreen shown(static_cast<int>(state.range(0)));
    const QString typed[] = {QStringLiteral("م"),          QStringLiteral("منتج"),
                             QStringLiteral("منتج رقم 4"),   QStringLiteral("p"),
                             QStringLiteral("product 12"),  QStringLiteral("6210000"),
                             QStringLiteral("sku-0012"),    QString()};
    Times keys;
    Times turns;
    std::vector<double> searches;
    std::size_t i = 0;
    for (auto _ : state) {
        shown.type(typed[i++ % std::size(typed)], state, keys, turns, searches);
        benchmark::DoNotOptimize(shown.screen.model()->rowCount());
    }
    reportKeys(state, keys, turns, std::move(searches));
}
BENCHMARK(BM_ProductsScreenKeystroke)->Arg(kCatalog)->UseManualTime()->Unit(benchmark::kMillisecond);

// A name typed a letter at a time, then taken back a letter at a time: each key typed on
// narrows the last rows, each key taken back searches again.
void BM_ProductsScreenTypingAndBackspace(benchmark::State& state) {
    ShownScreen shown(static_cast<int>(state.range(0)));
    const QString name = QStringLiteral("منتج رقم 42");
    QStringList typed;
    for (qsizetype n = 1; n <= name.size(); ++n) typed << name.left(n);
    for (qsizetype n = name.size() - 1; n >= 0; --n) typed << name.left(n);
    Times keys;
    Times turns;
    std::vector<double> searches;
    qsizetype i = 0;
    for (auto _ : state) {
        shown.type(typed[i++ % typed.size()], state, keys, turns, searches);
        benchmark::DoNotOptimize(shown.screen.model()->rowCount());
    }
    reportKeys(state, keys, turns, std::move(searches));
}
BENCHMARK(BM_ProductsScreenTypingAndBackspace)
    ->Arg(kCatalog)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Scrolling the grid by a screenful: only the visible cards are painted, a few on the step and
// the others on the later turns, timed beside it.
void BM_ProductsGridScroll(benchmark::State& state) {
    ShownScreen shown(static_cast<int>(state.range(0)));
    ProductGridView* grid = shown.screen.gridView();
    Times steps;
    Times turns;
    int step = 0;
    for (auto _ : state) {
        const Stopwatch w;
        grid->verticalScrollBar()->setValue((step++ * grid->viewport()->height()) %
                                            std::max(1, grid->verticalScrollBar()->maximum()));
        grid->viewport()->repaint();
        steps.add(w);
        shown.paintWaitingCards(turns);
    }
    reportSteps(state, steps, turns, "");
}
BENCHMARK(BM_ProductsGridScroll)->Arg(kCatalog)->Unit(benchmark::kMillisecond);

// The grid painted again with the same cards in view (a search that found what it showed, a
// window uncovered): the cards are drawn from their kept pictures.
void BM_ProductsGridRepaintKnownCards(benchmark::State& state) {
    ShownScreen shown(static_cast<int>(state.range(0)));
    ProductGridView* grid = shown.screen.gridView();
    Times settling;
    shown.paintWaitingCards(settling);
    Times paints;
    for (auto _ : state) {
        const Stopwatch w;
        grid->viewport()->repaint();
        paints.add(w);
        if (shown.cardsWait()) state.SkipWithError("a card in view was not kept");
    }
    paints.report(state, "");
    state.counters["cards_in_view"] = static_cast<double>(
        std::min(shown.screen.model()->rowCount(),
                 grid->columns() * (grid->viewport()->height() / grid->gridSize().height() + 1)));
}
BENCHMARK(BM_ProductsGridRepaintKnownCards)->Arg(kCatalog)->Unit(benchmark::kMillisecond);

// Scrolling to the end of what the grid holds, so that it fetches the next page, when it
// already holds the given number of rows: the page's cost must not grow with the rows above.
void BM_ProductsGridFetchMore(benchmark::State& state) {
    ShownScreen shown(kCatalog);
    ProductsListModel& model = *shown.screen.model();
    ProductGridView* grid = shown.screen.gridView();
    while (model.rowCount() < state.range(0) && model.canFetchMore({})) model.fetchMore({});
    QCoreApplication::processEvents();
    Times steps;
    Times turns;
    for (auto _ : state) {
        const int before = model.rowCount();
        const Stopwatch w;
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        grid->viewport()->repaint();
        steps.add(w);
        shown.paintWaitingCards(turns);
        if (model.rowCount() == before) state.SkipWithError("no page was fetched");
    }
    reportSteps(state, steps, turns, "");
}
BENCHMARK(BM_ProductsGridFetchMore)
    ->Arg(150)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

// Saving one edited product from the editor (its row and its branch quantity).
void BM_ProductSave(benchmark::State& state) {
    ScreenStore store(static_cast<int>(state.range(0)));
    CatalogAdministration admin(store.container, [] { return true; });
    Product p = store.catalog().state().products[state.range(0) / 2];
    for (auto _ : state) {
        p.price += 1;
        benchmark::DoNotOptimize(admin.saveProduct(p, false));
    }
}
BENCHMARK(BM_ProductSave)->Arg(kCatalog)->Unit(benchmark::kMicrosecond);

// The yardstick: one product row written alone in its own transaction.
void BM_SingleRowUpsert(benchmark::State& state) {
    ScreenStore store(static_cast<int>(state.range(0)));
    Product p = store.catalog().state().products[state.range(0) / 2];
    LocalDatabaseService& db = *store.container.read(localDatabaseProvider);
    for (auto _ : state) {
        p.price += 1;
        db.runInOperationalTransaction([&](SqliteDatabase& sql) {
            writeCatalogRows(sql, {.products = {p}}, {}, {});
        });
    }
}
BENCHMARK(BM_SingleRowUpsert)->Arg(kCatalog)->Unit(benchmark::kMicrosecond);

// A price change of 10,000 products of the catalog written in one transaction.
void BM_BulkPriceChangeRows(benchmark::State& state) {
    ScreenStore store(kCatalog);
    QList<Product> chosen = store.catalog().state().products.mid(0, state.range(0));
    LocalDatabaseService& db = *store.container.read(localDatabaseProvider);
    for (auto _ : state) {
        for (Product& p : chosen) p.price += 1;
        db.runInOperationalTransaction([&](SqliteDatabase& sql) {
            writeCatalogRows(sql, {.products = chosen}, {}, {});
        });
    }
}
BENCHMARK(BM_BulkPriceChangeRows)->Arg(10000)->Unit(benchmark::kMillisecond);

// A bulk action of the products screen on 10,000 selected products: the catalog changed,
// its index rebuilt and the rows stored in one transaction.
void BM_BulkActionOnSelection(benchmark::State& state) {
    ScreenStore store(kCatalog);
    CatalogAdministration admin(store.container, [] { return true; });
    QStringList ids;
    for (qsizetype i = 0; i < state.range(0); ++i) ids << store.catalog().state().products[i].id;
    bool active = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(admin.setProductsActive(ids, active));
        active = !active;
    }
}
BENCHMARK(BM_BulkActionOnSelection)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
