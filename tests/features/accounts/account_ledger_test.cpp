/*
 * Checks account statements and balances against a real store. Vouchers are posted through the
 * journal controller and read back as paged statement rows, totals, CSV batches and account
 * balances. The chosen account and the statement filters are shared state, so one set early in a
 * test stays in force until it is changed or cleared. Two tests also write to the store directly
 * and restart it, to check that lines and balances survive loading.
 */
#include "accounting_store_fixture.h"
#include "core/database/new_row_insert.h"
#include "core/database/operational_schema.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/data/journal_entry_rows.h"
#include "features/accounts/data/journal_line_rows.h"
#include "shared/models/voucher.h"

#include <optional>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// Builds a balanced voucher: one amount debited to the first account and credited to the second.
// The total is that amount once, not the sum of both lines.
Voucher voucherOn(const QString& id, TimePoint date, const QString& debitAccount,
                  const QString& creditAccount, double amount,
                  const QString& branchId = u"branch-main"_s) {
    Voucher v;
    v.id = id;
    v.number = u"JRV-"_s + id;
    v.type = VoucherType::journal;
    v.date = date;
    v.branchId = branchId;
    v.description = u"سند "_s + id;
    v.lines = {VoucherLine{debitAccount, debitAccount, amount, VoucherLineDirection::debit, {}},
               VoucherLine{creditAccount, creditAccount, amount, VoucherLineDirection::credit, {}}};
    v.totalAmount = amount;
    return v;
}

// The helpers call read() afresh each time, so none of them keeps a controller reference across
// restart().
class AccountLedger : public test::AccountingStoreTest {
protected:
    JournalEntriesController& journal() { return read(journalEntriesProvider); }
    AccountStatementController& statement() { return read(accountStatementProvider); }

    // A failed ASSERT leaves only this helper: the test is marked failed but its body goes on.
    void post(const QString& id, TimePoint date, const QString& debit, const QString& credit,
              double amount, const QString& branchId = u"branch-main"_s) {
        ASSERT_TRUE(journal().recordVoucher(voucherOn(id, date, debit, credit, amount, branchId)));
    }

    // The update replaces the list being read, so the account is copied out first.
    void setOpening(const QString& accountId, double opening) {
        std::optional<Account> account;
        for (const Account& a : read(accountsProvider).state()) {
            if (a.id == accountId) account = a;
        }
        // An unknown id stops here, before the empty optional is dereferenced.
        ASSERT_TRUE(account);
        account->openingBalance = opening;
        ASSERT_TRUE(read(accountsProvider).updateAccount(*account));
    }

    void choose(const QString& accountId) { read(selectedAccountProvider).set(accountId); }

    // Follows the cursor from page to page, starting with none for the first page and ending at a
    // page that names no next. The loop body runs at least once, so an empty statement simply
    // gives an empty list.
    QList<StatementRow> allRows(int pageSize) {
        QList<StatementRow> rows;
        std::optional<StatementCursor> cursor;
        do {
            StatementPage page = statement().page(cursor, pageSize);
            rows.append(page.rows);
            cursor = page.next;
        } while (cursor);
        return rows;
    }

    // Exact doubles are compared by the callers, which works because the amounts used with it are
    // whole numbers.
    static QList<double> balancesOf(const QList<StatementRow>& rows) {
        QList<double> out;
        for (const StatementRow& r : rows) out << r.runningBalance;
        return out;
    }
};

TEST_F(AccountLedger, StatementRunsFromTheOpeningBalanceInDateOrderAcrossPages) {
    setOpening(u"acc-cash-main"_s, 500);
    // Posted out of date order: the statement goes by date.
    post(u"3"_s, localTime(2026, 3, 3, 9), u"acc-bank"_s, u"acc-cash-main"_s, 150);
    post(u"1"_s, localTime(2026, 3, 1, 9), u"acc-cash-main"_s, u"acc-capital"_s, 200);
    post(u"2"_s, localTime(2026, 3, 2, 9), u"acc-cash-main"_s, u"acc-capital"_s, 200);
    choose(u"acc-cash-main"_s);

    // Sizes 1 and 2 make the running balance carry over a page break: 500 + 200 = 700, 700 + 200 =
    // 900, 900 - 150 = 750. Size 100 holds all three rows on one page.
    for (const int pageSize : {1, 2, 100}) {
        const QList<StatementRow> rows = allRows(pageSize);
        ASSERT_EQ(rows.size(), 3) << pageSize;
        EXPECT_EQ(balancesOf(rows), QList<double>({700, 900, 750})) << pageSize;
        EXPECT_EQ(rows[0].description, u"سند 1"_s);
        EXPECT_EQ(rows[2].credit, 150);
        // The reference is a journal number that carries the entry's date, not the voucher's own
        // JRV-3.
        EXPECT_TRUE(rows[2].reference.startsWith(u"JRN-20260303-"_s));
    }
    // In order: opening balance, debits, credits, closing balance and rows, with 500 + 400 - 150 =
    // 750.
    EXPECT_EQ(statement().totals(), (AccountStatementTotals{500, 400, 150, 750, 3}));

    // The period's start leaves earlier lines out; the opening balance stays the account's own.
    read(accountStatementFiltersProvider).setStartDate(QDate(2026, 3, 2));
    // The 200 of 1 March is neither listed nor carried forward: the run starts at 500 again, so
    // 500 + 200 = 700 and 700 - 150 = 550.
    EXPECT_EQ(balancesOf(allRows(100)), QList<double>({700, 550}));
    EXPECT_EQ(statement().totals(), (AccountStatementTotals{500, 200, 150, 550, 2}));

    // A start after the end: nothing, both balances the opening one.
    read(accountStatementFiltersProvider).setEndDate(QDate(2026, 3, 1));
    // The start of 2 March is still set from above, which is what turns the period round.
    EXPECT_TRUE(allRows(100).isEmpty());
    EXPECT_EQ(statement().totals(), (AccountStatementTotals{500, 0, 0, 500, 0}));
}

TEST_F(AccountLedger, StatementFiltersTheWholeEndDayTheBranchAndTheAccountAlone) {
    test::listShopBranches(*container);
    // This entry falls just before midnight and the next one exactly on it, so an end date of 14
    // March must take in the first and leave out the second.
    post(u"a"_s, localTime(2026, 3, 14, 23, 59, 59, 999000), u"acc-cash-main"_s, u"acc-sales"_s, 10);
    post(u"b"_s, localTime(2026, 3, 15), u"acc-cash-main"_s, u"acc-sales"_s, 20);
    post(u"c"_s, localTime(2026, 3, 14, 8), u"acc-cash-main"_s, u"acc-sales"_s, 40,
         u"branch-karada"_s);
    // A child of acc-cash: its lines are not the parent's.
    post(u"d"_s, localTime(2026, 3, 14, 9), u"acc-cash-karada"_s, u"acc-sales"_s, 80);
    choose(u"acc-cash-main"_s);
    AccountStatementFiltersController& filters = read(accountStatementFiltersProvider);

    filters.setEndDate(QDate(2026, 3, 14));
    // 10 from the day's last moment and 40 from its morning, across both branches.
    EXPECT_EQ(statement().totals().totalDebit, 50);
    filters.setBranch(u"branch-main"_s);
    // Date and branch apply together: the 40 belongs to the other branch and the 20 is still past
    // the end date.
    EXPECT_EQ(statement().totals().totalDebit, 10);
    filters.setBranch(std::nullopt);
    filters.setEndDate(std::nullopt);
    // Both filters are cleared one by one, so the account's 10, 20 and 40 are all back.
    EXPECT_EQ(statement().totals().totalDebit, 70);

    choose(u"acc-cash"_s);
    EXPECT_EQ(statement().totals().rowCount, 0);
    // The sales account, credited each time, falls below zero.
    choose(u"acc-sales"_s);
    // By date the order is c, d, a, b, so the credits come off as 40, 80, 10 and 20. The sales
    // account meets all four, whichever cash account was debited.
    EXPECT_EQ(balancesOf(allRows(100)), QList<double>({-40, -120, -130, -150}));

    // No account, or one the chart lacks: the empty statement.
    choose(u"acc-gone"_s);
    EXPECT_EQ(statement().totals(), AccountStatementTotals{});
    EXPECT_TRUE(statement().page(std::nullopt, 10).rows.isEmpty());
}

TEST_F(AccountLedger, CsvRowsRoundHalfAwayFromZeroAtTheCurrencyDecimals) {
    setOpening(u"acc-bank"_s, -1503.25);
    post(u"1"_s, localTime(2026, 3, 1, 9), u"acc-bank"_s, u"acc-capital"_s, 2.5);
    choose(u"acc-bank"_s);
    EXPECT_EQ(AccountStatementController::csvHeaders(),
              QStringList({u"التاريخ"_s, u"رقم المرجع"_s, u"البيان"_s, u"مدين"_s, u"دائن"_s,
                           u"الرصيد الجاري"_s}));
    // The batches are built from the statement's current choice, so the account has to be chosen
    // first.
    const ReportCsvExport::Batches batches = statement().csvBatches();
    QList<QStringList> rows;
    SqliteDatabase& sql = *db->operationalDatabase();
    // Each call hands over the next rows and says whether more follow, so the callable keeps its
    // place between calls.
    for (bool more = true; more;) {
        const CsvExportService::RowBatch batch = batches(sql);
        rows << batch.rows;
        more = batch.more;
    }
    ASSERT_EQ(rows.size(), 1);
    // The debit 2.5 is a tie and becomes 3. The balance is rounded from the exact sum, -1503.25 +
    // 2.5 = -1500.75, to -1501; adding rounded figures would give -1503 + 3 = -1500. The reference
    // is compared with itself, so only the other five cells are checked.
    EXPECT_EQ(rows[0], QStringList({u"2026/03/01"_s, rows[0][1], u"سند 1"_s, u"3"_s, u"0"_s,
                                    u"-1501"_s}));
}

TEST_F(AccountLedger, BalancesFollowNewLinesAndLeaveOpeningBalanceEntriesOut) {
    setOpening(u"acc-capital"_s, 1000);
    post(u"1"_s, localTime(2026, 3, 1, 9), u"acc-cash-main"_s, u"acc-capital"_s, 300);
    // Balances are debit minus credit for the capital account too: 1000 - 300 = 700.
    EXPECT_EQ(read(accountBalancesProvider).state().value(u"acc-capital"_s), 700);

    // An opening-balance entry names accounts but moves no balance.
    JournalEntry opening;
    opening.id = u"journal-opening-1"_s;
    opening.number = u"JRN-20260301-0099"_s;
    opening.date = localTime(2026, 3, 1);
    opening.referenceType = JournalReferenceType::openingBalance;
    opening.lines = {test::debitLine(u"acc-bank"_s, u"b"_s, 50),
                     test::creditLine(u"acc-capital"_s, u"c"_s, 50)};
    opening.totalDebit = opening.totalCredit = 50;
    // Written past the journal controller, with the entry and its lines in one transaction so that
    // they are stored together.
    ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        insertNewRow(sql, journalEntriesTable, journalEntryRow(opening));
        insertJournalLines(sql, opening);
    }));
    // An ordinary posting after the opening entry, so the balances are brought up to date with
    // that entry already in the store.
    post(u"2"_s, localTime(2026, 3, 2, 9), u"acc-cash-main"_s, u"acc-capital"_s, 100);
    // 1000 - 300 - 100 = 600; counting the opening entry's credit of 50 would give 550.
    EXPECT_EQ(read(accountBalancesProvider).state().value(u"acc-capital"_s), 600);
    EXPECT_EQ(read(accountBalancesProvider).state().value(u"acc-bank"_s), 0);
    EXPECT_EQ(read(accountBalancesProvider).state().value(u"acc-cash-main"_s), 400);
    // A balance of zero does not make the account deletable: the opening entry still names it.
    EXPECT_FALSE(read(accountsProvider).canDeleteAccount(u"acc-bank"_s));

    // Balances loaded after the restart must equal those followed posting by posting above.
    restart();
    EXPECT_EQ(read(accountBalancesProvider).state().value(u"acc-capital"_s), 600);
    EXPECT_EQ(read(accountBalancesProvider).state().value(u"acc-cash-main"_s), 400);
}

TEST_F(AccountLedger, AnOlderStoreGetsItsLinesOnceAndKeepsUnreadableEntriesAsTheyAre) {
    post(u"1"_s, localTime(2026, 3, 1, 9), u"acc-cash-main"_s, u"acc-capital"_s, 300);
    post(u"2"_s, localTime(2026, 3, 2, 9), u"acc-bank"_s, u"acc-cash-main"_s, 100);
    // The data of one entry is not JSON at all; the other parses but has a bare 7 among its lines.
    // Its first line is well formed, yet must not be filled in alone, or the entry would be left
    // half recorded.
    execInStore(
        u"INSERT INTO journal_entries (id, number, created_at, data) VALUES "
        u"('journal-broken', 'JRN-20260303-0003', '2026-03-03T09:00:00.000', 'not json'), "
        u"('journal-bad-line', 'JRN-20260303-0004', '2026-03-03T10:00:00.000', "
        u"'{\"number\":\"JRN-20260303-0004\",\"date\":\"2026-03-03T10:00:00.000\","
        u"\"lines\":[{\"account_id\":\"acc-bank\",\"debit\":5,\"credit\":0},7],"
        u"\"total_debit\":5,\"total_credit\":5}')"_s);
    QList<DbRow> before;
    db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        before = sql.query(u"SELECT id, data FROM journal_entries ORDER BY id"_s);
        // Puts the store back to an older state: without the lines table and with version 4, the
        // next opening has to create the table and fill it from the entries' data.
        sql.exec(u"DROP TABLE journal_lines"_s);
        sql.setUserVersion(4);
    });

    restart();
    QList<DbRow> after;
    std::int64_t lines = 0;
    db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        after = sql.query(u"SELECT id, data FROM journal_entries ORDER BY id"_s);
        lines = sql.countRows(u"journal_lines"_s);
        EXPECT_EQ(sql.userVersion(), kOperationalSchemaVersion);
    });
    // Covers readable and broken entries alike, so a fill that rewrote or dropped one of them
    // would show.
    EXPECT_EQ(after, before);
    EXPECT_EQ(lines, 4);  // two lines of each readable entry, none of the broken ones
    // The filled lines must give the balance the postings gave: 300 debited and 100 credited leave
    // 200.
    EXPECT_EQ(read(accountBalancesProvider).state().value(u"acc-cash-main"_s), 200);
    choose(u"acc-cash-main"_s);
    EXPECT_EQ(balancesOf(allRows(100)), QList<double>({300, 200}));

    // Filled once: opening the store again adds nothing.
    restart();
    // A second fill would double the four lines to eight.
    EXPECT_EQ(rowCount(u"journal_lines"_s), 4);
}

}  // namespace
}  // namespace dovrel
