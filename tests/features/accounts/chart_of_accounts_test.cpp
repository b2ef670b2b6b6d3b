/*
 * Checks the chart of accounts on a real store: how it is seeded, changed, refused, summed and
 * numbered. Changes go through the controllers, or by SQL behind their backs to stage a damaged
 * store. Many tests then call restart(), so a match afterwards proves what was written and not
 * merely what was in memory. Balances follow from the chart and the journal together. A refused
 * change returns false and must leave the chart as it was.
 */
#include "accounting_store_fixture.h"
#include "support/stored_history.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/domain/account_code_suggestion.h"
#include "features/accounts/domain/seed_chart_of_accounts.h"
#include "features/auth/application/auth_providers.h"

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// In the order of the seeded chart, on which the tests below rely when they pick by position: 3 is
// the Karada cash box, 5 the bank, 9 the wholesale customer, 10 the inventory and 11 the
// suppliers.
const QStringList seedIds = {u"acc-cash"_s,
                             u"acc-cash-main"_s,
                             u"acc-cash-mansour"_s,
                             u"acc-cash-karada"_s,
                             u"acc-cash-zayouna"_s,
                             u"acc-bank"_s,
                             u"acc-customers"_s,
                             u"acc-customer-regular"_s,
                             u"acc-customer-trading"_s,
                             u"acc-customer-wholesale"_s,
                             u"acc-inventory"_s,
                             u"acc-suppliers"_s,
                             u"acc-supplier-baghdad"_s,
                             u"acc-supplier-company"_s,
                             u"acc-supplier-karada"_s,
                             u"acc-capital"_s,
                             u"acc-sales"_s,
                             u"acc-purchases"_s,
                             u"acc-operating-expenses"_s};

Account userAccount(const QString& id, const QString& code, double openingBalance,
                    const std::optional<QString>& parentId = std::nullopt) {
    Account a;
    a.id = id;
    a.code = code;
    a.name = u"صندوق المعرض"_s;
    a.type = AccountType::assets;
    a.parentId = parentId;
    a.branchId = u"branch-karada"_s;
    a.openingBalance = openingBalance;
    a.description = u"حساب أضافه المستخدم"_s;
    return a;
}

class ChartOfAccounts : public test::AccountingStoreTest {
protected:
    // Read anew at each call, because restart() destroys the container and with it the controllers
    // a kept reference would point to.
    AccountsController& accounts() { return read(accountsProvider); }
    const QHash<QString, double>& balances() { return read(accountBalancesProvider).state(); }
};

TEST_F(ChartOfAccounts, FirstBuildSeedsTheStoreOnceWithZeroBalances) {
    EXPECT_EQ(test::idsOf(accounts().state()), seedIds);
    EXPECT_EQ(accounts().state(), seedChartOfAccounts());
    const Account& karada = accounts().state()[3];
    EXPECT_EQ(karada.code, u"1113"_s);
    EXPECT_EQ(karada.name, u"صندوق فرع الكرادة"_s);
    EXPECT_EQ(karada.parentId, u"acc-cash"_s);
    EXPECT_EQ(karada.branchId, u"branch-karada"_s);
    EXPECT_EQ(accounts().state()[11].type, AccountType::liabilities);
    EXPECT_EQ(balances().size(), 19);
    // The default of -1 tells an account with no balance entry from one whose balance is 0.
    for (const QString& id : seedIds) EXPECT_EQ(balances().value(id, -1), 0) << id.toStdString();
    EXPECT_EQ(rowCount(u"accounts"_s), 19);

    // The second start has to find the chart already seeded; seeding again would show as more than
    // 19 rows or as lost changes.
    restart();
    EXPECT_EQ(accounts().state(), seedChartOfAccounts());
    EXPECT_EQ(rowCount(u"accounts"_s), 19);
}

TEST_F(ChartOfAccounts, ChangesAreStoredRowByRowAndRestored) {
    const Account added = userAccount(u"acc-1776600000000000"_s, u"1115"_s, 2500, u"acc-cash"_s);
    ASSERT_TRUE(accounts().addAccount(added));
    Account bank = accounts().state()[5];
    bank.name = u"البنك التجاري"_s;
    ASSERT_TRUE(accounts().updateAccount(bank));
    ASSERT_TRUE(accounts().toggleActive(u"acc-inventory"_s));
    ASSERT_TRUE(accounts().deleteAccount(u"acc-customer-wholesale"_s));
    EXPECT_EQ(balances().value(added.id), 2500);

    restart();
    // The expected chart repeats the four changes by position. The account at 9 is removed last
    // because that moves the inventory from 10 to 9.
    QList<Account> expected = seedChartOfAccounts();
    expected[5].name = u"البنك التجاري"_s;
    expected[10].isActive = false;
    expected.removeAt(9);
    expected.append(added);
    EXPECT_EQ(accounts().state(), expected);
    EXPECT_EQ(balances().value(added.id), 2500);

    // Seeded once: the deleted seed account does not come back, the added one stays last.
    ASSERT_TRUE(accounts().addAccount(userAccount(u"acc-2"_s, u"7000"_s, 0)));
    restart();
    // 19 seeded accounts less the deleted one leave 18, so the user's accounts begin at position
    // 18, in the order they were added.
    EXPECT_EQ(test::idsOf(accounts().state()).mid(18), QStringList({added.id, u"acc-2"_s}));
}

TEST_F(ChartOfAccounts, EachStoreKeepsItsOwnChartAndJournal) {
    ASSERT_TRUE(accounts().addAccount(userAccount(u"acc-own"_s, u"1115"_s, 0)));
    ASSERT_TRUE(
        read(journalEntriesProvider)
            .recordSale(test::postedSale(u"sale-1"_s, u"branch-main"_s, 800, 800, u"cash"_s)));

    // Only the store's id differs. Saving the session moves the providers to that store's chart
    // and journal with no restart.
    AuthSession other = test::accountingSession();
    other.storeUuid = u"store-b"_s;
    read(authSessionProvider).save(other);
    EXPECT_EQ(accounts().state(), seedChartOfAccounts());
    EXPECT_TRUE(test::storedJournal(*container).isEmpty());
    EXPECT_EQ(balances().value(u"acc-sales"_s), 0);

    // Back in the first store its own account and sale are there again. Sales are credited, so 800
    // shows as -800.
    read(authSessionProvider).save(test::accountingSession());
    EXPECT_EQ(accounts().state().last().id, u"acc-own"_s);
    EXPECT_EQ(test::storedJournal(*container).size(), 1);
    EXPECT_EQ(balances().value(u"acc-sales"_s), -800);
}

TEST_F(ChartOfAccounts, AStoreWhoseAccountsAreAllGoneIsNotSeededAgain) {
    // Reads the chart once so that it is seeded before its rows are deleted; otherwise the next
    // start would be the first and would seed it.
    accounts();
    execInStore(u"DELETE FROM accounts"_s);
    restart();
    EXPECT_TRUE(accounts().state().isEmpty());
    // An empty chart has no code to build on, so the suggestion falls back to 1110.
    EXPECT_EQ(accounts().suggestNextCode(std::nullopt), u"1110"_s);
}

TEST_F(ChartOfAccounts, AnUnreadableRowIsSkippedAndNeverReplaced) {
    accounts();
    // Only finite numbers are amounts.
    execInStore(
        u"UPDATE accounts SET data = '{\"name\": \"رأس المال\", \"opening_balance\": "
        "\"Infinity\"}' WHERE id = 'acc-capital'"_s);
    // The raw row is kept so that it can be compared after the attempts to add accounts.
    const auto broken = storedRow(u"accounts"_s, u"acc-capital"_s);
    restart();

    EXPECT_EQ(accounts().state().size(), 18);
    EXPECT_FALSE(test::idsOf(accounts().state()).contains(u"acc-capital"_s));
    // The id is not in the chart shown but is still taken in the store. Accepting it would put a
    // new account in place of a row that could not be read.
    EXPECT_FALSE(accounts().addAccount(userAccount(u"acc-capital"_s, u"3110"_s, 0)));
    ASSERT_TRUE(accounts().addAccount(userAccount(u"acc-new"_s, u"3120"_s, 0)));
    EXPECT_EQ(storedRow(u"accounts"_s, u"acc-capital"_s), broken);

    // The account added beside the unreadable row comes back last, so that row does not upset the
    // order.
    restart();
    EXPECT_EQ(test::idsOf(accounts().state()).last(), u"acc-new"_s);
}

TEST_F(ChartOfAccounts, AChartThatCouldNotBeReadRefusesEveryChangeAndWritesNothing) {
    accounts();
    const std::int64_t stored = rowCount(u"accounts"_s);
    // Drops the chart already read. The table is renamed before accounts() is called again, so the
    // next read is the one that fails.
    restart();
    execInStore(u"ALTER TABLE accounts RENAME TO accounts_away"_s);
    const QList<Account> shown = accounts().state();

    // first() needs a filled list: after the failed read the controller still shows accounts,
    // though none of them may be changed.
    Account edited = shown.first();
    edited.name = u"اسم جديد"_s;
    EXPECT_FALSE(accounts().addAccount(userAccount(u"acc-new"_s, u"3120"_s, 0)));
    EXPECT_FALSE(accounts().updateAccount(edited));
    EXPECT_FALSE(accounts().toggleActive(u"acc-capital"_s));
    EXPECT_FALSE(accounts().deleteAccount(u"acc-capital"_s));
    EXPECT_EQ(accounts().state(), shown);

    // With the table back under its name, the count and the content show that neither the failed
    // read nor the refused changes wrote anything.
    execInStore(u"ALTER TABLE accounts_away RENAME TO accounts"_s);
    restart();
    EXPECT_EQ(rowCount(u"accounts"_s), stored);
    EXPECT_EQ(accounts().state(), seedChartOfAccounts());
}

TEST_F(ChartOfAccounts, NoAccountIsDeletedWhileTheJournalCannotBeRead) {
    accounts();
    restart();
    // Whether an account has movements is known only from the journal. While that cannot be read,
    // even acc-capital, which has none, is kept.
    execInStore(u"ALTER TABLE journal_entries RENAME TO journal_entries_away"_s);
    EXPECT_FALSE(accounts().canDeleteAccount(u"acc-capital"_s));
    EXPECT_FALSE(accounts().deleteAccount(u"acc-capital"_s));
    EXPECT_TRUE(test::idsOf(accounts().state()).contains(u"acc-capital"_s));

    execInStore(u"ALTER TABLE journal_entries_away RENAME TO journal_entries"_s);
    // After a new start the journal can be read, and the same delete goes through.
    restart();
    EXPECT_TRUE(accounts().deleteAccount(u"acc-capital"_s));
}

TEST_F(ChartOfAccounts, AnIdAlreadyInTheChartIsNotAddedTwice) {
    Account twin = userAccount(u"acc-bank"_s, u"1120"_s, 900);
    EXPECT_FALSE(accounts().addAccount(twin));
    EXPECT_EQ(accounts().state(), seedChartOfAccounts());
    // Updating or toggling an unknown id is refused, unlike deleting one, which DeleteRule shows
    // to be accepted.
    EXPECT_FALSE(accounts().updateAccount(userAccount(u"acc-unknown"_s, u"1"_s, 0)));
    EXPECT_FALSE(accounts().toggleActive(u"acc-unknown"_s));
    EXPECT_EQ(accounts().state(), seedChartOfAccounts());
}

TEST_F(ChartOfAccounts, DeleteRule) {
    JournalEntriesController& journal = read(journalEntriesProvider);
    // The sale touches three accounts: 4000 paid goes to acc-cash-main, the remaining 6000 to
    // customer-4's account, and 10000 is credited to acc-sales.
    ASSERT_TRUE(journal.recordSale(
        test::postedSale(u"sale-1"_s, u"branch-main"_s, 10000, 4000, u"cash"_s, u"customer-4"_s)));
    const struct {
        const char16_t* id;
        bool deletable;
    } cases[] = {
        {u"acc-cash", false},                // parent of the branch cash boxes
        {u"acc-customers", false},           // parent
        {u"acc-suppliers", false},           // parent
        {u"acc-customer-wholesale", false},  // the unpaid rest of customer-4
        {u"acc-sales", false},               // credited by the sale
        {u"acc-cash-main", false},           // took the paid part
        {u"acc-customer-regular", true},
        {u"acc-capital", true},
    };
    // The cases run on one chart and the deletes take effect, so their order counts. The question
    // and the delete itself must give the same answer, and the account must be gone exactly when
    // it was deletable.
    for (const auto& c : cases) {
        const QString id = QString::fromUtf16(c.id);
        EXPECT_EQ(accounts().canDeleteAccount(id), c.deletable) << id.toStdString();
        EXPECT_EQ(accounts().deleteAccount(id), c.deletable) << id.toStdString();
        EXPECT_EQ(test::idsOf(accounts().state()).contains(id), !c.deletable) << id.toStdString();
    }
    // An id the chart does not have is accepted and changes nothing.
    const QList<Account> before = accounts().state();
    EXPECT_TRUE(accounts().deleteAccount(u"acc-unknown"_s));
    EXPECT_EQ(accounts().state(), before);

    restart();
    EXPECT_EQ(accounts().state(), before);
}

TEST_F(ChartOfAccounts, DeletingNeedsTheRecordsDeletePermission) {
    // Same store, other user. The permission is taken from the session in force at the time of the
    // call, so saving another session is enough to change the answer.
    read(authSessionProvider).save(test::accountingSession(u"mansour.pos"_s));
    EXPECT_FALSE(accounts().canDeleteAccount(u"acc-capital"_s));
    EXPECT_FALSE(accounts().deleteAccount(u"acc-capital"_s));
    EXPECT_EQ(accounts().state(), seedChartOfAccounts());

    read(authSessionProvider).save(test::accountingSession(u"admin"_s));
    EXPECT_TRUE(accounts().deleteAccount(u"acc-capital"_s));
}

TEST_F(ChartOfAccounts, BalancesAreDebitMinusCreditWithoutRollingUpIntoParents) {
    ASSERT_TRUE(
        read(journalEntriesProvider)
            .recordSale(test::postedSale(u"sale-1"_s, u"branch-main"_s, 10000, 10000, u"cash"_s)));
    EXPECT_EQ(balances().value(u"acc-cash-main"_s), 10000);
    EXPECT_EQ(balances().value(u"acc-sales"_s), -10000);
    // The parent has no line of its own, so it stays at 0 although its branch box holds 10000.
    EXPECT_EQ(balances().value(u"acc-cash"_s), 0);

    // A line on an account the chart no longer has keeps a key of its own.
    ASSERT_TRUE(accounts().deleteAccount(u"acc-purchases"_s));
    // A purchase without a supplier is credited to the general suppliers account. The deleted
    // purchases account is still debited, and its id stands in for the name the chart can no
    // longer give.
    const auto entry =
        read(journalEntriesProvider).recordPurchase(test::postedPurchase(u"p-1"_s, {}, 3000));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->lines.first().accountName, u"acc-purchases"_s);
    EXPECT_EQ(balances().value(u"acc-purchases"_s), 3000);
    EXPECT_EQ(balances().value(u"acc-suppliers"_s), -3000);
}

TEST(AccountCodeSuggestion, FromChildrenThenParentThenTheWholeChart) {
    QList<Account> chart = seedChartOfAccounts();
    // A child whose code is not a number must not count as the highest child, so acc-capital is
    // treated as if it had none: 3110 × 10 + 1 = 31101.
    Account odd;
    odd.id = u"acc-odd"_s;
    odd.code = u"A-1"_s;
    odd.parentId = u"acc-capital"_s;
    chart.append(odd);
    // As a parent its code gives nothing to multiply, so the whole chart decides: its highest
    // number, 6110, plus 10. An unknown parent and no parent at all end the same way.
    Account lettered;
    lettered.id = u"acc-lettered"_s;
    lettered.code = u"X"_s;
    chart.append(lettered);

    const struct {
        std::optional<QString> parent;
        const char* code;
    } cases[] = {
        {u"acc-cash"_s, "1115"},      // highest child 1114 + 1
        {u"acc-bank"_s, "11201"},     // no child: 1120 × 10 + 1
        {u"acc-capital"_s, "31101"},  // child code not a number: parent's
        {u"acc-lettered"_s, "6120"},  // parent code not a number: chart's highest + 10
        {u"acc-missing"_s, "6120"},  {std::nullopt, "6120"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(suggestNextAccountCode(chart, c.parent), QString::fromLatin1(c.code))
            << c.parent.value_or(u"none"_s).toStdString();
    }
    EXPECT_EQ(suggestNextAccountCode({}, std::nullopt), u"1110"_s);
}

TEST_F(ChartOfAccounts, ToggleTwiceGivesTheAccountBackAndFiltersReset) {
    const Account bank = accounts().state()[5];
    ASSERT_TRUE(accounts().toggleActive(bank.id));
    EXPECT_FALSE(accounts().state()[5].isActive);
    ASSERT_TRUE(accounts().toggleActive(bank.id));
    // The whole account is compared, so a toggle may change nothing but the flag.
    EXPECT_EQ(accounts().state()[5], bank);

    AccountFiltersController& filters = read(accountFiltersProvider);
    filters.setSearchQuery(u"بنك"_s);
    filters.setType(AccountType::revenue);
    EXPECT_EQ(filters.state().type, AccountType::revenue);
    // An empty type takes that filter away and leaves the search text alone; only reset() clears
    // both.
    filters.setType(std::nullopt);
    EXPECT_EQ(filters.state().type, std::nullopt);
    EXPECT_EQ(filters.state().searchQuery, u"بنك"_s);
    filters.setType(AccountType::expenses);
    filters.reset();
    EXPECT_EQ(filters.state(), AccountFiltersState{});
}

}  // namespace
}  // namespace dovrel
