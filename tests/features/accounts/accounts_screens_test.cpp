/*
 * Drives the accounts screens with typed text, clicks and dialogs, and checks both what they show
 * and what the controllers then hold. The fixture owns one screen at a time, and screen and test
 * share a container, so a change made through a provider reaches the screen. Journal entries come
 * in two ways: post() records a voucher through the journal controller, while storeEntries()
 * writes rows by SQL, which the tests do before building the screen. Exports and reads of a large
 * journal finish on a worker, so their results are waited for.
 */
#include "core/i18n/translator_provider.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/tinted_icon_tile.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/domain/account_form.h"
#include "features/accounts/domain/account_list_view.h"
#include "features/accounts/presentation/account_dialog.h"
#include "features/accounts/presentation/account_movements_screen.h"
#include "features/accounts/presentation/account_quick_details.h"
#include "features/accounts/presentation/account_statement_screen.h"
#include "features/accounts/presentation/accounts_and_cash_boxes_screen.h"
#include "features/accounts/presentation/accounts_table_model.h"
#include "features/accounts/presentation/journal_entry_list_model.h"
#include "features/accounts/presentation/simple_accounts_screen.h"
#include "features/accounts/presentation/statement_table_model.h"
#include "shared/models/voucher.h"
#include "shared/widgets/detail_line.h"
#include "shared/widgets/snack_bar.h"
#include "support/store_test.h"
#include "support/looked_at.h"
#include "support/switch_row_checks.h"
#include "support/widget_driving.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>


namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Builds a balanced voucher: the same amount on one debit and one credit line. The texts carry the
// id, so voucher 1 is described as "سند 1" with the lines "مدين 1" and "دائن 1", which the CSV
// checks look for.
Voucher voucherOn(const QString& id, TimePoint date, const QString& debit, const QString& credit,
                  double amount) {
    Voucher v;
    v.id = id;
    v.number = u"JRV-"_s + id;
    v.type = VoucherType::journal;
    v.date = date;
    v.branchId = u"branch-main"_s;
    v.description = u"سند "_s + id;
    v.lines = {VoucherLine{debit, u"مدين "_s + id, amount, VoucherLineDirection::debit, {}},
               VoucherLine{credit, u"دائن "_s + id, amount, VoucherLineDirection::credit, {}}};
    v.totalAmount = amount;
    return v;
}

TEST(AccountForm, StartsAtTheCurrencyDecimalsAndSavesTheTrimmedText) {
    Account edited;
    edited.id = u"acc-x"_s;
    edited.code = u"1500"_s;
    edited.name = u"حساب"_s;
    edited.openingBalance = 1250.75;
    edited.parentId = u"acc-cash"_s;
    edited.description = u"وصف"_s;
    // An edited account keeps its own code 1500, so the suggested 9999 is ignored. With 0 decimals
    // the balance 1250.75 is rounded to the text 1251; with 2 it stays as it is.
    const AccountForm start = accountFormFor(edited, std::nullopt, u"9999"_s, 0);
    EXPECT_EQ(start.openingBalance, u"1251"_s);
    EXPECT_EQ(start.code, u"1500"_s);
    EXPECT_EQ(start.parentId, u"acc-cash"_s);
    EXPECT_EQ(accountFormFor(edited, std::nullopt, {}, 2).openingBalance, u"1250.75"_s);

    // With no account to edit, the form takes the given parent and the suggested code, and the
    // balance starts as the text 0.
    const AccountForm child = accountFormFor(std::nullopt, u"acc-bank"_s, u"11201"_s, 0);
    EXPECT_EQ(child, (AccountForm{u"11201"_s, {}, u"0"_s, AccountType::assets, u"acc-bank"_s, {},
                                  true}));

    AccountForm form = start;
    // A blank balance is read as 0 rather than refused, and the name loses its outer spaces. The
    // id and the description must come through unchanged.
    form.openingBalance = u"  "_s;
    form.name = u"  اسم جديد "_s;
    const auto saved = accountFromForm(form, edited, localTime(2026, 5, 1));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, u"acc-x"_s);
    EXPECT_EQ(saved->name, u"اسم جديد"_s);
    EXPECT_EQ(saved->openingBalance, 0);
    EXPECT_EQ(saved->description, u"وصف"_s);
    // A name of spaces only is empty once trimmed, and then no account is made.
    form.name = u"   "_s;
    EXPECT_FALSE(accountFromForm(form, std::nullopt, localTime(2026, 5, 1)));
    form.name = u"جديد"_s;
    // A new account gets its id from the time passed in, counted in microseconds, so a fixed time
    // gives an id the test can predict.
    EXPECT_EQ(accountFromForm(form, std::nullopt, localTime(2026, 5, 1))->id,
              u"acc-"_s + QString::number(microsSinceEpoch(localTime(2026, 5, 1))));
}

class AccountsScreens : public StoreTest {
protected:
    // Theme and layout direction belong to the whole application and are set before a screen is
    // built. The container gets a pointer to the fixture's translator, so the override has to be
    // in place before a screen reads the provider.
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        signIn();
    }
    // Deletes the screen while the container and translator it uses still exist. The layout
    // direction is put back because it would otherwise carry over into later tests in the same
    // process.
    void TearDown() override {
        widget.reset();
        settle();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    Translator translator{env.path(u"lang.ini"_s)};
    // Takes ownership of the screen and deletes the one shown before, so references to the earlier
    // screen are dead after the call. The new screen is already constructed when the old one goes.
    template <typename T>
    T& show(T* screen) {
        widget.reset(screen);
        screen->resize(1280, 720);
        screen->show();
        return *screen;
    }
    // Records one voucher through the journal controller, as the program does, so an open screen
    // hears of it. A refused voucher fails the assertion here, but the calling test goes on.
    void post(const QString& id, TimePoint date, const QString& debit, const QString& credit,
              double amount) {
        ASSERT_TRUE(container->read(journalEntriesProvider)
                        .recordVoucher(voucherOn(id, date, debit, credit, amount)));
    }
    // Reads a figure by the object name of its card within the current screen. A missing card
    // fails the test and gives an empty string instead of being read through a null pointer.
    QString card(const char* name) {
        auto* figure = widget->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(figure, nullptr) << name;
        return figure ? figure->findChild<QLabel*>(u"figureValue"_s)->text() : QString();
    }
    // The marker text keeps a file that cannot be opened apart from one that is empty.
    QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The text counts only while the bar is visible, so a message left in a hidden bar is not
    // taken for a new one.
    QString snackOf(SnackBar* bar) { return bar->isVisible() ? bar->text() : QString(); }
    // Voucher entries JRN-20260301-0001 to the count, stored in one statement; the last is
    // the newest.
    void storeEntries(std::int64_t count) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            // The recursive query counts from 1 up to the bound count, and starts at 1 whatever
            // the count is, so it must be at least 1. The entries share one time, which leaves the
            // sequence to tell their order. Each has totals of 10 and 10 and no lines. The search
            // text is the number in small letters, a line feed and the description. The %04d pads
            // but does not cut: 500 gives 0500 and 5001 stays 5001.
            sql.execute(uR"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
INSERT INTO journal_entries (id, number, created_at, branch_id, type, data, sequence,
  search_text, total_debit, total_credit)
SELECT 'j-' || i, printf('JRN-20260301-%04d', i), '2026-03-01T09:00:00.000', 'branch-main',
  'voucher', json_object('id', 'j-' || i, 'number', printf('JRN-20260301-%04d', i),
  'date', '2026-03-01T09:00:00.000', 'branch_id', 'branch-main', 'reference_type', 'voucher',
  'description', 'قيد ' || i, 'lines', json('[]'), 'total_debit', 10, 'total_credit', 10),
  i, printf('jrn-20260301-%04d', i) || char(10) || 'قيد ' || i, 10, 10 FROM n)"_s,
                        {count});
        }));
    }
    // The file is written on a worker: waits for the snack bar that ends the export.
    QString exported(SnackBar* bar) {
        // Returns as soon as the bar is visible, so a bar still showing an earlier message must be
        // hidden before the next export.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !snackOf(bar).isEmpty(); }, 10000));
        return snackOf(bar);
    }

    std::unique_ptr<QWidget> widget;
};

TEST_F(AccountsScreens, TheChartAsATreeWithFiltersAndTheFirstAccountSelected) {
    auto& page = show(new AccountsAndCashBoxesScreen(*container, AccountsCashBoxesTab::accounts));
    // The header's icon is the shared tinted square, in the brand's orange.
    const auto* headerIcon = page.findChild<TintedIconTile*>(u"accountsHeaderIcon"_s);
    ASSERT_NE(headerIcon, nullptr);
    EXPECT_EQ(headerIcon->color(), AppColors::brandOrange());
    SimpleAccountsScreen& accounts = *page.accounts();
    // A reference to the table's live model: the row counts below follow the search without
    // fetching it again.
    auto& model = *static_cast<const AccountsTableModel*>(accounts.table()->model());
    ASSERT_EQ(model.rowCount(), 19);
    EXPECT_EQ(model.row(0).account.id, u"acc-cash"_s);
    EXPECT_TRUE(model.row(0).selected);
    EXPECT_EQ(model.row(0).depth, 0);
    EXPECT_EQ(model.row(1).depth, 1);  // a branch cash box under the main cash account
    EXPECT_EQ(model.row(1).parentName, u"الصندوق"_s);
    EXPECT_EQ(card("accountsCount"), u"19"_s);
    EXPECT_EQ(card("accountsActive"), u"19"_s);

    typeText(accounts.searchField(), u"صندوق"_s);
    // The main cash account and its four branch boxes have the word in their names.
    EXPECT_EQ(model.rowCount(), 5);
    retype(accounts.searchField(), u"113"_s);
    QStringList codes;
    for (int r = 0; r < model.rowCount(); ++r) codes << model.row(r).account.code;
    // Every code holding the text, the supplier account 2113 among them.
    EXPECT_EQ(codes, QStringList({u"1113"_s, u"1130"_s, u"1131"_s, u"1132"_s, u"1133"_s,
                                  u"2113"_s}));
    // Nothing chosen: the first listed account. A chosen one stays although the search hides it.
    EXPECT_TRUE(model.row(0).selected);
    accounts.select(u"acc-cash"_s);
    EXPECT_EQ(accounts.details()->findChild<QLabel*>(u"accountDetailsName"_s)->text(),
              u"الصندوق"_s);
    // The cards count the whole chart: still 19, although the search leaves 6 rows in the table.
    EXPECT_EQ(card("accountsCount"), u"19"_s);

    // The buttons say what they do in words, not by a tooltip alone.
    EXPECT_EQ(accounts.findChild<QPushButton*>(u"accountsReset"_s)->text(), u"إعادة ضبط"_s);
    EXPECT_EQ(accounts.details()->findChild<QPushButton*>(u"accountDelete"_s)->text(), u"حذف"_s);
    // The reset empties the search field as well as the filter, and the full chart comes back.
    QTest::mouseClick(accounts.findChild<QPushButton*>(u"accountsReset"_s), Qt::LeftButton);
    EXPECT_TRUE(accounts.searchField()->text().isEmpty());
    EXPECT_EQ(model.rowCount(), 19);
}

TEST_F(AccountsScreens, AddAChildWithTheSuggestedCodeToggleAndDelete) {
    auto& page = show(new AccountsAndCashBoxesScreen(*container, AccountsCashBoxesTab::cashBoxes));
    SimpleAccountsScreen& accounts = *page.accounts();
    accounts.select(u"acc-bank"_s);
    QTest::mouseClick(accounts.details()->childButton(), Qt::LeftButton);
    AccountDialog* dialog = accounts.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"إضافة حساب"_s);
    // acc-bank has the code 1120 and no child yet, so the suggestion is 1120 × 10 + 1.
    EXPECT_EQ(dialog->form().code, u"11201"_s);
    EXPECT_EQ(dialog->form().parentId, u"acc-bank"_s);
    EXPECT_EQ(dialog->form().type, AccountType::assets);
    dialog->save();  // a blank name: nothing happens
    EXPECT_TRUE(dialog->isVisible());
    typeText(dialog->findChild<QLineEdit*>(u"accountName"_s), u"بنك فرعي"_s);
    dialog->save();
    settle();
    // A new account is appended, so it is the last one. It is copied because the toggle and the
    // delete below change the list it stands in.
    const Account added = container->read(accountsProvider).state().last();
    EXPECT_TRUE(added.id.startsWith(u"acc-"_s));
    EXPECT_EQ(added.parentId, u"acc-bank"_s);
    EXPECT_EQ(added.code, u"11201"_s);

    // The parent now has a child: it cannot go.
    EXPECT_FALSE(accounts.details()->deleteButton()->isEnabled());
    accounts.select(added.id);
    QTest::mouseClick(accounts.details()->toggleButton(), Qt::LeftButton);
    EXPECT_FALSE(container->read(accountsProvider).state().last().isActive);
    // The button names what a click would do next: an inactive account offers to be activated.
    EXPECT_EQ(accounts.details()->toggleButton()->text(), u"تفعيل"_s);
    ASSERT_TRUE(accounts.details()->deleteButton()->isEnabled());
    QTest::mouseClick(accounts.details()->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(snackOf(accounts.snackBar()), u"تم حذف الحساب"_s);
    // 19 seeded accounts, one added and one deleted.
    EXPECT_EQ(container->read(accountsProvider).state().size(), 19);

    // An account with movements is refused.
    post(u"1"_s, localTime(2026, 3, 1, 9), u"acc-cash-main"_s, u"acc-capital"_s, 200);
    accounts.select(u"acc-capital"_s);
    EXPECT_FALSE(accounts.details()->deleteButton()->isEnabled());
    // Called directly because a disabled button takes no click. It shows that the refusal does not
    // rest on the button alone; the account stays selected afterwards.
    accounts.deleteSelected();
    EXPECT_EQ(snackOf(accounts.snackBar()), u"لا يمكن حذف الحساب لأنه مرتبط بحركات أو فروع"_s);
    EXPECT_EQ(accounts.details()->findChild<QLabel*>(u"accountDetailsName"_s)->text(),
              u"رأس المال"_s);
}

TEST_F(AccountsScreens, AToggleOrDeleteTheStoreRefusesIsSaidAndShowsWhatIsStored) {
    auto& page = show(new AccountsAndCashBoxesScreen(*container, AccountsCashBoxesTab::accounts));
    SimpleAccountsScreen& accounts = *page.accounts();
    // The account has to be deletable by the chart's own rules, or the refusal seen below would
    // not come from the store.
    accounts.select(u"acc-bank"_s);  // no child, no movement
    ASSERT_TRUE(accounts.details()->deleteButton()->isEnabled());
    refuseWritesTo(u"accounts"_s);
    // RAISE(ABORT) makes a DELETE on the table fail and undoes that statement, so the row stays
    // stored while the screen is told of the failure.
    execInStore(
        u"CREATE TRIGGER refuse_delete BEFORE DELETE ON accounts "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s);

    QTest::mouseClick(accounts.details()->toggleButton(), Qt::LeftButton);
    EXPECT_EQ(snackOf(accounts.snackBar()), u"تعذر حفظ حالة الحساب"_s);
    // The label still offers to stop the account, so the screen did not run ahead of the store.
    EXPECT_EQ(accounts.details()->toggleButton()->text(), u"إيقاف"_s);

    QTest::mouseClick(accounts.details()->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(snackOf(accounts.snackBar()), u"تعذر حذف الحساب من قاعدة البيانات"_s);
    EXPECT_EQ(accounts.details()->findChild<QLabel*>(u"accountDetailsName"_s)->text(),
              u"البنك"_s);
    // The controller's list has to agree as well: the account is still there and still active
    // after both refusals.
    const QList<Account>& chart = container->read(accountsProvider).state();
    const auto bank = std::find_if(chart.cbegin(), chart.cend(),
                                   [](const Account& a) { return a.id == u"acc-bank"_s; });
    ASSERT_NE(bank, chart.cend());
    EXPECT_TRUE(bank->isActive);
}

// A branch or parent the pickers do not offer (a branch list from the server without it, a
// parent that is gone) is kept by an untouched save; the branch is never shown by its id.
TEST_F(AccountsScreens, AnUntouchedSaveKeepsABranchOrParentThePickersLack) {
    auto& page = show(new AccountsAndCashBoxesScreen(*container, AccountsCashBoxesTab::accounts));
    SimpleAccountsScreen& accounts = *page.accounts();
    // Two accounts cover both sides: this one has a parent and a branch that do not exist, the
    // next has a parent the picker offers and no branch at all.
    Account kept;
    kept.id = u"acc-kept"_s;
    kept.code = u"1190"_s;
    kept.name = u"صندوق فرع قديم"_s;
    kept.type = AccountType::assets;
    kept.parentId = u"acc-gone"_s;
    kept.branchId = u"branch-gone"_s;
    ASSERT_TRUE(container->read(accountsProvider).addAccount(kept));
    Account known = kept;
    known.id = u"acc-known"_s;
    known.code = u"1191"_s;
    known.parentId = u"acc-cash"_s;
    known.branchId = std::nullopt;
    ASSERT_TRUE(container->read(accountsProvider).addAccount(known));

    // For both accounts the dialog is opened and saved with no field touched, so a difference in
    // the saved account would come from the pickers.
    for (const Account& account : {kept, known}) {
        SCOPED_TRACE(account.id.toStdString());
        accounts.select(account.id);
        auto* shownBranch = accounts.details()->findChild<DetailLine*>(u"accountDetailsBranch"_s);
        ASSERT_NE(shownBranch, nullptr);
        // An unknown branch gets a fixed text, while an account without a branch is shown as
        // general. The two must not look alike.
        EXPECT_EQ(shownBranch->value(), account.id == kept.id ? u"فرع غير معروف"_s : u"عام"_s);
        QTest::mouseClick(accounts.details()->editButton(), Qt::LeftButton);
        AccountDialog* dialog = accounts.dialog();
        ASSERT_NE(dialog, nullptr);
        auto* parent = dialog->findChild<QComboBox*>(u"accountParent"_s);
        auto* branch = dialog->findChild<QComboBox*>(u"accountBranch"_s);
        // The picker's data carries the value to be saved and its text is only for show. A parent
        // that is gone still needs an entry holding its id, or the box would fall to another entry
        // and the save would move the account.
        EXPECT_EQ(parent->currentData(), *account.parentId);
        // An empty QVariant stands for no branch.
        EXPECT_EQ(branch->currentData(),
                  account.branchId ? QVariant(*account.branchId) : QVariant());
        if (account.id == kept.id) {
            EXPECT_EQ(parent->currentText(), u"acc-gone"_s);
            EXPECT_EQ(branch->currentText(), u"فرع غير معروف"_s);
        } else {
            EXPECT_EQ(parent->currentText(), u"1110 - الصندوق"_s);
            EXPECT_EQ(branch->currentText(), u"عام"_s);
        }
        dialog->save();
        settle();
        const QList<Account>& chart = container->read(accountsProvider).state();
        const auto saved = std::find_if(chart.cbegin(), chart.cend(),
                                        [&](const Account& a) { return a.id == account.id; });
        ASSERT_NE(saved, chart.cend());
        EXPECT_EQ(saved->parentId, account.parentId);
        EXPECT_EQ(saved->branchId, account.branchId);
    }
}

TEST_F(AccountsScreens, StatementRowsTotalsAndTheCsvFile) {
    Account cash;
    for (const Account& a : container->read(accountsProvider).state()) {
        if (a.id == u"acc-cash-main"_s) cash = a;
    }
    // The running balance starts here: 500 + 200 = 700, + 200.5 = 900.5, and the credit of 150
    // brings it to 750.5.
    cash.openingBalance = 500;
    ASSERT_TRUE(container->read(accountsProvider).updateAccount(cash));
    post(u"1"_s, localTime(2026, 3, 1, 9), u"acc-cash-main"_s, u"acc-capital"_s, 200);
    post(u"2"_s, localTime(2026, 3, 2, 9), u"acc-cash-main"_s, u"acc-capital"_s, 200.5);
    post(u"3"_s, localTime(2026, 3, 3, 9), u"acc-bank"_s, u"acc-cash-main"_s, 150);

    auto& screen = show(new AccountStatementScreen(*container));
    EXPECT_FALSE(screen.csvButton()->isEnabled());
    EXPECT_EQ(screen.findChild<ElidedLabel*>(u"statementInfoAccount"_s)->text(), u"-"_s);
    screen.accountBox()->setCurrentIndex(screen.accountBox()->findData(u"acc-cash-main"_s));
    // Setting the index from code does not emit activated(), which QComboBox sends only for a
    // user's choice, so the test sends it by hand.
    Q_EMIT screen.accountBox()->activated(screen.accountBox()->currentIndex());
    ASSERT_EQ(screen.model()->rowCount(), 3);
    EXPECT_EQ(screen.model()->row(2).runningBalance, 750.5);
    EXPECT_TRUE(screen.csvButton()->isEnabled());
    EXPECT_EQ(screen.findChild<ElidedLabel*>(u"statementInfoPeriod"_s)->text(),
              u"من البداية - حتى الآن"_s);

    // Cancelling the save dialog says nothing.
    env.fileDialogs().nextPath.reset();
    screen.exportCsv();
    // A short wait gives an export started by mistake the time to show its message.
    QTest::qWait(50);
    EXPECT_EQ(snackOf(screen.snackBar()), QString());

    env.fileDialogs().nextPath = env.path(u"statement.csv"_s);
    screen.exportCsv();
    EXPECT_EQ(exported(screen.snackBar()), u"تم تصدير كشف حساب صندوق الفرع الرئيسي إلى: "_s +
                                                env.path(u"statement.csv"_s));
    // The references are given out when the vouchers are recorded, so they are read from the model
    // instead of being written into the expected text.
    const QStringList numbers = {screen.model()->row(0).reference, screen.model()->row(1).reference,
                                 screen.model()->row(2).reference};
    // Amounts are rounded to whole units only as they are written: 200.5 becomes 201, and the
    // balances 900.5 and 750.5 become 901 and 751. The model keeps the fractions.
    EXPECT_EQ(QString::fromUtf8(fileBytes(env.path(u"statement.csv"_s))),
              u"\"التاريخ\",\"رقم المرجع\",\"البيان\",\"مدين\",\"دائن\",\"الرصيد الجاري\"\n"_s +
                  u"\"2026/03/01\",\"%1\",\"سند 1\",\"200\",\"0\",\"700\"\n"
                  u"\"2026/03/02\",\"%2\",\"سند 2\",\"201\",\"0\",\"901\"\n"
                  u"\"2026/03/03\",\"%3\",\"سند 3\",\"0\",\"150\",\"751\"\n"_s.arg(
                      numbers[0], numbers[1], numbers[2]));
    // Hidden first, or exported() would return at once with the message of the export before.
    screen.snackBar()->hide();
    // The folder in this path does not exist, so the file cannot be created and the export has to
    // report a failure.
    env.fileDialogs().nextPath = env.path(u"missing/statement.csv"_s);
    screen.exportCsv();
    EXPECT_TRUE(exported(screen.snackBar()).startsWith(u"تعذر تصدير كشف الحساب: "_s));

    // A period ending on the first day keeps that whole day only.
    container->read(accountStatementFiltersProvider).setEndDate(QDate(2026, 3, 1));
    EXPECT_EQ(screen.model()->rowCount(), 1);
    EXPECT_EQ(screen.endButton()->text(), u"2026/03/01"_s);
    // The start now lies after the end. Nothing can match, so the empty text appears and there is
    // nothing to export.
    container->read(accountStatementFiltersProvider).setStartDate(QDate(2026, 3, 2));
    EXPECT_TRUE(screen.findChild<QLabel*>(u"statementEmpty"_s)->isVisible());
    EXPECT_FALSE(screen.csvButton()->isEnabled());
}

TEST_F(AccountsScreens, MovementsListFiltersTotalsAndCsv) {
    auto& screen = show(new AccountMovementsScreen(*container));
    EXPECT_EQ(card("movementsCount"), u"0"_s);
    EXPECT_FALSE(screen.csvButton()->isEnabled());
    // Posted while the screen is open: the count goes from 0 to 2 without a reload by the test.
    post(u"1"_s, localTime(2026, 3, 1, 9), u"acc-cash-main"_s, u"acc-bank"_s, 1234.5);
    post(u"2"_s, localTime(2026, 3, 2, 9), u"acc-capital"_s, u"acc-sales"_s, 100);
    EXPECT_EQ(card("movementsCount"), u"2"_s);
    ASSERT_EQ(screen.model()->rowCount(), 2);
    EXPECT_EQ(screen.model()->record(0).description, u"سند 2"_s);  // newest first

    // Only the first voucher has a line on acc-bank. An entry is listed when one of its lines is
    // on the chosen account, here the credit line.
    screen.accountBox()->setCurrentIndex(screen.accountBox()->findData(u"acc-bank"_s));
    Q_EMIT screen.accountBox()->activated(screen.accountBox()->currentIndex());
    ASSERT_EQ(screen.model()->rowCount(), 1);
    env.fileDialogs().nextPath = env.path(u"moves.csv"_s);
    screen.exportCsv();
    EXPECT_EQ(exported(screen.snackBar()), u"تم تصدير الحركات إلى: "_s + env.path(u"moves.csv"_s));
    const QString number = screen.model()->record(0).number;
    // One row for each entry, with its line names joined by a bar. Both totals of 1234.5 are
    // written as 1235.
    EXPECT_EQ(QString::fromUtf8(fileBytes(env.path(u"moves.csv"_s))),
              u"\"رقم القيد\",\"التاريخ\",\"الفرع\",\"المرجع\",\"الحسابات\",\"البيان\",\"مدين\","
              u"\"دائن\"\n\"%1\",\"2026/03/01 09:00 AM\",\"الفرع الرئيسي\",\"سند\","
              u"\"مدين 1 | دائن 1\",\"سند 1\",\"1235\",\"1235\"\n"_s.arg(number));

    // The search is as typed; leaving and coming back keeps the filter, not the text.
    typeText(screen.searchField(), u"لا شيء"_s);
    EXPECT_EQ(screen.model()->rowCount(), 0);
    // The new screen starts with an empty field yet lists nothing, because the filter lives in a
    // provider that outlasts the screen. The reference to the first screen must not be used from
    // here on.
    auto& again = show(new AccountMovementsScreen(*container));
    EXPECT_TRUE(again.searchField()->text().isEmpty());
    EXPECT_EQ(again.model()->rowCount(), 0);
}

// A journal too large to count in a frame is read on a worker: the window shows what it had
// until the answer comes, and of keys typed quickly only the last one's answer is shown.
TEST_F(AccountsScreens, ALargeJournalIsListedFromAWorkerAndOnlyTheNewestSearchIsShown) {
    // One entry above the limit is enough to send the read to a worker. That makes 5001 entries,
    // as the newest number below shows.
    const std::int64_t entries = FilteredJournalEntriesController::largeJournal + 1;
    storeEntries(entries);

    auto& screen = show(new AccountMovementsScreen(*container));
    // The answer cannot have been shown yet, so the list starts empty.
    EXPECT_EQ(screen.model()->rowCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return card("movementsCount") == QString::number(entries); }, 10000));
    ASSERT_GT(screen.model()->rowCount(), 0);
    EXPECT_EQ(screen.model()->record(0).number, u"JRN-20260301-5001"_s);

    // Each key reads again; "قيد 5" and "قيد 50" would list 113 and 13.
    typeText(screen.searchField(), u"قيد 500"_s);
    // The text "قيد 500" is found in the entries 500, 5000 and 5001.
    EXPECT_TRUE(QTest::qWaitFor([&] { return card("movementsCount") == u"3"_s; }, 10000));
    // Leaves time for a late answer to an earlier key to arrive. If it were shown, the count would
    // no longer be 3.
    QTest::qWait(100);
    EXPECT_EQ(card("movementsCount"), u"3"_s);
    ASSERT_EQ(screen.model()->rowCount(), 3);
    EXPECT_EQ(screen.model()->record(0).number, u"JRN-20260301-5001"_s);
    EXPECT_EQ(screen.model()->record(2).number, u"JRN-20260301-0500"_s);
    // Each stored entry has 10 on both sides, so three of them must give equal sums.
    EXPECT_EQ(card("movementsDebit"), card("movementsCredit"));
}

// The flag was a plain check box.
TEST_F(AccountsScreens, TheAccountsActiveFlagIsASwitchRowSavedAsSet) {
    auto& page = show(new AccountsAndCashBoxesScreen(*container, AccountsCashBoxesTab::cashBoxes));
    SimpleAccountsScreen& accounts = *page.accounts();
    accounts.select(u"acc-bank"_s);
    QTest::mouseClick(accounts.details()->editButton(), Qt::LeftButton);
    AccountDialog* dialog = accounts.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(isSwitchRow(dialog, u"accountActive"_s, u"نشط"_s));
    EXPECT_TRUE(dialog->form().isActive);
    keepPicture(*dialog, u"account-dialog"_s);
    // The click changes only the dialog's form; the account itself changes with the save.
    clickSwitchRow(dialog, u"accountActive"_s);
    EXPECT_FALSE(dialog->form().isActive);
    dialog->save();
    settle();
    // Becomes true only if acc-bank is found and inactive, so an account missing from the chart
    // fails the check too.
    bool stored = false;
    for (const Account& a : container->read(accountsProvider).state()) {
        if (a.id == u"acc-bank"_s) stored = !a.isActive;
    }
    EXPECT_TRUE(stored);
}

// While a newer search's answer is awaited, the list scrolls on through the search it shows: its
// later pages never come from the newer one.
TEST_F(AccountsScreens, AListScrollsOnWithTheFilterOfItsFirstPage) {
    storeEntries(FilteredJournalEntriesController::largeJournal + 1);
    auto& screen = show(new AccountMovementsScreen(*container));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.model()->rowCount() > 0; }, 10000));
    // The model takes in one page at a time and leaves the rest to fetchMore().
    ASSERT_EQ(screen.model()->rowCount(), JournalEntryListModel::pageSize);

    typeText(screen.searchField(), u"قيد 500"_s);  // its answer comes from a worker, later
    ASSERT_TRUE(screen.model()->canFetchMore({}));
    // Asked for before the newer answer is shown, so this page has to be read with the filter of
    // the first one.
    screen.model()->fetchMore({});
    ASSERT_EQ(screen.model()->rowCount(), 2 * JournalEntryListModel::pageSize);
    // Entries run down from 5001 at row 0. With a page of 100 the second page begins at 5001 - 100
    // = 4901 and ends at 5001 - 199 = 4802.
    EXPECT_EQ(screen.model()->record(JournalEntryListModel::pageSize).number,
              u"JRN-20260301-4901"_s);
    EXPECT_EQ(screen.model()->record(2 * JournalEntryListModel::pageSize - 1).number,
              u"JRN-20260301-4802"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card("movementsCount") == u"3"_s; }, 10000));
    // The newer answer replaces both loaded pages and is not added below them.
    EXPECT_EQ(screen.model()->rowCount(), 3);
}

// A journal that cannot be read is said to be so, whether read here or on a worker: never an
// empty journal of 0 movements.
TEST_F(AccountsScreens, AJournalThatCannotBeReadIsSaidSo) {
    // Three entries are read at once, one entry above the limit on a worker. The two ways have to
    // report a failure alike.
    const struct {
        const char* name;
        std::int64_t entries;
    } cases[] = {{"a small journal", 3},
                 {"a large journal", FilteredJournalEntriesController::largeJournal + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same store, so the first one's rows go before the second set with the
        // same ids is written.
        execInStore(u"DELETE FROM journal_entries"_s);
        storeEntries(c.entries);
        // Puts text where a number belongs in the newest entry. One such row is enough to make the
        // whole read fail.
        execInStore(u"UPDATE journal_entries SET total_debit = 'x' WHERE sequence = %1"_s.arg(
            c.entries));
        auto& screen = show(new AccountMovementsScreen(*container));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !snackOf(screen.snackBar()).isEmpty(); }, 10000));
        EXPECT_EQ(snackOf(screen.snackBar()), FilteredJournalEntriesController::readFailedMessage);
        // The dash says that the count is unknown, where 0 would claim an empty journal.
        EXPECT_EQ(card("movementsCount"), u"-"_s);
        EXPECT_EQ(screen.model()->rowCount(), 0);
        EXPECT_FALSE(screen.csvButton()->isEnabled());
    }
}

}  // namespace
}  // namespace dovrel::test
