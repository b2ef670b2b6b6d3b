/*
 * Times the vouchers list and the journal at the size of a large shop, both as whole screens and
 * as bare page and figure queries. SQL fills a store with generated vouchers and one journal entry
 * per voucher, all derived from a running number n, so the data is the same on every run. booksOf
 * keeps a store for each size, and the benchmarks fetch theirs before the timing loop, which
 * leaves the seeding out of the results. They share that store, so a benchmark that wrote to it
 * would change what the later ones measure.
 */
#include "bench_support.h"
#include "core/i18n/translator_provider.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/presentation/journal_entry_details_screen.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/vouchers/application/voucher_listing.h"
#include "features/vouchers/presentation/vouchers_screen.h"

#include <QApplication>
#include <QListView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace dovrel {
namespace {

// A store holding the given number of vouchers (a third of each type, over 200 days and two
// branches) with their journal entries.
struct Books : bench::BenchStore {
    explicit Books(int size) {
        translator.initialize();
        // The provider hands out a pointer to this object's own translator, so a Books must stay
        // at one address while its container is in use.
        container.overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            // Every column follows from n. For n = 500: 500 % 3 = 2 gives 'journal' and JRV, 500 %
            // 200 = 100 gives the day 2026-04-11 and the number JRV-20260201-0500, and an even n
            // gives branch-main. The digits 0201 are 101 + 100, not the voucher's date.
            const QString voucher = QStringLiteral(
                "SELECT 'voucher-' || n AS id, "
                "CASE n % 3 WHEN 0 THEN 'receipt' WHEN 1 THEN 'payment' ELSE 'journal' END AS type, "
                "CASE n % 3 WHEN 0 THEN 'RCP' WHEN 1 THEN 'PAY' ELSE 'JRV' END || '-2026' || "
                "printf('%04d', 101 + n % 200) || '-' || printf('%04d', n) AS number, "
                "strftime('%Y-%m-%dT10:00:00.000', '2026-01-01', '+' || (n % 200) || ' days') AS day, "
                "CASE n % 2 WHEN 0 THEN 'branch-main' ELSE 'branch-karada' END AS branch, n FROM seq");
            // Continues the WITH clause that the sequence opens, adding v beside seq. A CTE lives
            // only as long as its statement, so both inserts below start with this text.
            const QString rows = bench::sequence(size) + QStringLiteral(", v AS (") + voucher +
                                 QStringLiteral(") ");
            // The JSON repeats the values of the columns, so a change to one has to be made in the
            // other too. The debit and credit lines are both 1500 and balance.
            sql.exec(rows +
                     QStringLiteral(
                         "INSERT INTO vouchers (id, number, created_at, branch_id, type, "
                         "total_amount, description, party_name, data) "
                         "SELECT id, number, day, branch, type, 1500.0, 'سند رقم ' || n, "
                         "'زبون ' || (n % 997), json_object('id', id, 'number', "
                         "number, 'type', type, 'date', day, 'branch_id', branch, 'description', "
                         "'سند رقم ' || n, 'lines', json_array(json_object('account_id', "
                         "'acc-cash-main', 'account_name', 'الصندوق', 'amount', 1500.0, "
                         "'direction', 'debit', 'note', NULL), json_object('account_id', "
                         "'acc-bank', 'account_name', 'البنك', 'amount', 1500.0, 'direction', "
                         "'credit', 'note', NULL)), 'total_amount', 1500.0, 'party_name', "
                         "'زبون ' || (n % 997), 'notes', NULL) FROM v;"));
            // The entry reuses the voucher's digits: substr(number, 5, 9) skips the four
            // characters of 'JRV-' and takes '20260201-', so voucher 500 gets JRN-20260201-0500.
            // This relies on type prefixes of exactly three letters. The search text is that
            // number in lower case, a line break, then the description.
            sql.exec(rows +
                     QStringLiteral(
                         "INSERT INTO journal_entries (id, number, created_at, branch_id, type, "
                         "sequence, search_text, total_debit, total_credit, data) "
                         "SELECT 'journal-voucher-' || id, 'JRN-' || substr(number, 5, 9) || "
                         "printf('%04d', n), day, branch, 'voucher', n, lower('JRN-' || "
                         "substr(number, 5, 9) || printf('%04d', n)) || char(10) || "
                         "'سند رقم ' || n, 1500.0, 1500.0, json_object('description', "
                         "'سند رقم ' || n, 'lines', json_array(json_object('account_id', "
                         "'acc-cash-main', 'account_name', 'الصندوق', 'debit', 1500.0, "
                         "'credit', 0.0, 'note', NULL), json_object('account_id', 'acc-bank', "
                         "'account_name', 'البنك', 'debit', 0.0, 'credit', 1500.0, 'note', "
                         "NULL)), 'total_debit', 1500.0, 'total_credit', 1500.0) FROM v;"));
        });
    }

    Translator translator{env.path(QStringLiteral("lang.ini"))};
};

// Builds a store on the first request for its size and returns the same one afterwards. The map is
// empty only before the first store, so the cleanup is registered once; it destroys the stores
// while the application object is being torn down, not later with the other statics.
Books& booksOf(int size) {
    static std::map<int, std::unique_ptr<Books>> stores;
    if (stores.empty()) qAddPostRoutine([] { stores.clear(); });
    auto& store = stores[size];
    if (!store) store = std::make_unique<Books>(size);
    return *store;
}

// Opening the vouchers list: the screen built, its four figures summed, the first page shown.
void BM_OpenVouchersList(benchmark::State& state) {
    Books& store = booksOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto screen = std::make_unique<VouchersScreen>(store.container);
        screen->resize(1366, 768);
        screen->show();
        // Runs the events that showing the screen has queued, so they count towards the opening
        // time.
        QApplication::processEvents();
        const QListView* list = screen->findChild<QListView*>();
        if (!list || list->model()->rowCount() == 0) {
            state.SkipWithError("nothing listed");
            break;
        }
        // Tearing the screen down is not part of opening it, and the events it leaves are run here
        // so that they don't fall into the next iteration.
        state.PauseTiming();
        screen.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenVouchersList)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first page and the figures of a filter: a type, a search, a range of days.
void BM_VouchersFilteredFirstPage(benchmark::State& state) {
    Books& store = booksOf(100000);
    VoucherListFilter filter;
    // The argument picks one filter, in the order the benchmark's argument name lists them. The
    // days 1 to 7 March are offsets 59 to 65 of the 200 seeded days; the last case matches no
    // generated text.
    switch (state.range(0)) {
        case 0: filter.type = VoucherType::payment; break;
        case 1: filter.search = QStringLiteral("زبون 99"); break;
        case 2:
            filter.from = QDate(2026, 3, 1);
            filter.to = QDate(2026, 3, 7);
            break;
        default: filter.search = QStringLiteral("no such voucher"); break;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(voucherPage(store.container, filter, std::nullopt, 100));
        benchmark::DoNotOptimize(voucherFigures(store.container, filter));
    }
}
BENCHMARK(BM_VouchersFilteredFirstPage)
    ->ArgName("type_search_days_none")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

// The journal's first page of 100 movement rows, newest first.
void BM_JournalFirstPage(benchmark::State& state) {
    Books& store = booksOf(static_cast<int>(state.range(0)));
    // Read once outside the loop, so only the page query is timed.
    const auto& journal = store.container.read(filteredJournalEntriesProvider);
    for (auto _ : state) benchmark::DoNotOptimize(journal.page(std::nullopt, 100));
}
BENCHMARK(BM_JournalFirstPage)->Arg(100000)->Unit(benchmark::kMillisecond);

// A page deep in the journal costs what the first does.
void BM_JournalDeepPage(benchmark::State& state) {
    Books& store = booksOf(100000);
    const JournalPageKey deep{1000, 1000};
    const auto& journal = store.container.read(filteredJournalEntriesProvider);
    for (auto _ : state) benchmark::DoNotOptimize(journal.page(deep, 100));
}
BENCHMARK(BM_JournalDeepPage)->Unit(benchmark::kMillisecond);

// Opening one entry's details among 100,000.
void BM_OpenJournalEntryDetails(benchmark::State& state) {
    Books& store = booksOf(100000);
    for (auto _ : state) {
        // The id is the seeded prefix 'journal-voucher-' followed by the voucher id 'voucher-500',
        // hence the doubled word. It has to follow any change to the ids in Books.
        auto screen =
            std::make_unique<JournalEntryDetailsScreen>(store.container,
                                                        QStringLiteral("journal-voucher-voucher-500"));
        screen->resize(1366, 768);
        screen->show();
        QApplication::processEvents();
        state.PauseTiming();
        screen.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenJournalEntryDetails)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
