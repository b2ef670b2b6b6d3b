/*
 * Drives the voucher list, form and details screens as a user would, by clicks, typing and Enter
 * or Tab, and checks both what they show and what reaches the store. Widgets are found by object
 * name, and navigation is caught by a target that only records the location. The form screen edits
 * the same draft that form() reads, so tests can prepare it through the controller and watch a
 * field's effect there. Other tests cover the paged listing and its figures without a widget, and
 * how the list's header wraps.
 */
#include "core/i18n/translator_provider.h"
#include "core/routing/navigator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/elided_label.h"
#include "features/accounts/accounting_store_fixture.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/settings/application/store_money.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/application/voucher_listing.h"
#include "features/vouchers/domain/voucher_messages.h"
#include "features/vouchers/presentation/voucher_details_screen.h"
#include "features/vouchers/presentation/voucher_form_screen.h"
#include "features/vouchers/presentation/vouchers_screen.h"
#include "shared/widgets/date_picker_dialog.h"
#include "shared/widgets/day_filter_button.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/info_box.h"
#include "shared/widgets/meta_card.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/snack_bar.h"
#include "support/listed_branches.h"
#include "support/screen_setup.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QCalendarWidget>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>
#include <cstdlib>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::typeText;

// Pictures at both window sizes when DOVREL_RENDER_DIR names a folder, to be looked at.
void render(QWidget& screen, const QString& name) {
    const QString folder = qEnvironmentVariable("DOVREL_RENDER_DIR");
    // Without the variable nothing is drawn or written, so a normal run leaves no files behind.
    if (folder.isEmpty()) return;
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
        screen.resize(size);
        // Lets the layout follow the new size before the picture is taken.
        QApplication::processEvents();
        screen.grab().save(u"%1/%2_%3x%4.png"_s.arg(folder, name).arg(size.width()).arg(size.height()));
    }
}

// Adds screens to the store fixture. The helpers that return a widget or click one are static and
// take the screen as root, so a test can have more than one screen.
class VoucherScreens : public test::AccountingStoreTest {
protected:
    void SetUp() override {
        test::prepareScreens(*container, translator);
        // Stands in for the router: a location asked for goes into visited and true is returned,
        // so no other screen opens and a test can compare where the user was sent.
        read(navigatorProvider).setTarget([this](const QString& location, const QVariant&) {
            visited << location;
            return true;
        });
    }

    VoucherFormController& form() { return read(voucherFormProvider); }

    // A saved voucher of the type on the branch and day, through the draft as the form does.
    void saveVoucher(VoucherType type, const char* branchId, QDate day, double amount,
                     const QString& description, const QString& party = {}) {
        // The type comes before the accounts because a change of type rebuilds the lines. A
        // journal needs its two accounts set by line index, since the simple account setters leave
        // a journal alone.
        form().reset();
        form().setBranch(QString::fromLatin1(branchId));
        form().setType(type);
        form().setDate(localTime(day.year(), day.month(), day.day(), 10));
        form().setDescription(description);
        form().setPartyName(party);
        if (type == VoucherType::journal) {
            form().updateLineAccount(0, u"acc-bank"_s);
            form().updateLineAccount(1, u"acc-capital"_s);
        } else {
            form().setSimpleCounterpartyAccount(u"acc-capital"_s);
        }
        form().setSimpleAmount(amount);
        // A failed ASSERT leaves only this helper; the calling test runs on, and its own checks
        // then fail too.
        ASSERT_TRUE(form().saveVoucher());
    }

    template <typename T>
    static T* child(const QWidget& root, const char* name) {
        // Searches the whole tree below root. ASSERT macros work only in functions returning void,
        // so a missing widget is recorded as a failure and null is handed back.
        auto* found = root.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Picks the day in the picker the day field opens.
    static void pickDay(QWidget& root, const char* field, const QDate& day) {
        child<DayFilterButton>(root, field)->click();
        DatePickerDialog* picker = nullptr;
        // The dialog need not be there as soon as the click returns, so it is looked for
        // repeatedly, for up to 3 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            picker = test::openDialog<DatePickerDialog>(&root, u"summaryDatePicker"_s);
            return picker != nullptr;
        }, 3000));
        picker->calendar()->setSelectedDate(day);
        // Selecting a day in the calendar is not enough; the picker's confirm button hands it on
        // to the field.
        picker->buttons()->confirmButton()->click();
        test::settle();
    }
    static void click(QWidget& root, const char* name) {
        QTest::mouseClick(child<QPushButton>(root, name), Qt::LeftButton);
    }
    // Shown with the keyboard's focus, as a user's window has it.
    static void showActive(QWidget& screen) {
        screen.show();
        screen.activateWindow();
        // A widget reports hasFocus() only in the active window, so the tests on focus depend on
        // this wait. Callers wrap the helper in ASSERT_NO_FATAL_FAILURE, because the ASSERT here
        // would not stop them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // A journal voucher on the screen with two balanced lines of 100, bank debit and capital
    // credit, each confirmed with Enter; its lines table.
    static QTableWidget* balancedJournal(QWidget& screen) {
        click(screen, "voucherTypeChip_journal");
        auto* table = child<QTableWidget>(screen, "voucherLines");
        // Null tells the caller that the journal did not start with its two lines; the callers
        // assert on it before going on.
        if (!table || table->rowCount() != 2) return nullptr;
        const char* accounts[] = {"acc-bank", "acc-capital"};
        for (int row = 0; row < 2; ++row) {
            // The columns are account, direction, amount, note and, last, the button that removes
            // the line.
            auto* account = qobject_cast<QComboBox*>(table->cellWidget(row, 0));
            // activated is the signal a user's choice raises, and setting an index in code does
            // not raise it. So it is raised by hand with the index of the account wanted.
            account->activated(account->findData(QString::fromLatin1(accounts[row])));
            auto* direction = qobject_cast<QComboBox*>(table->cellWidget(row, 1));
            // The row serves as the direction's index: row 0 picks debit at index 0, row 1 credit
            // at index 1.
            direction->activated(row);
            auto* amount = qobject_cast<QLineEdit*>(table->cellWidget(row, 2));
            amount->setFocus();
            test::retype(amount, u"100"_s);
            // Enter hands the figure to the draft, so both lines hold 100 there before the test
            // goes on.
            QTest::keyClick(amount, Qt::Key_Return);
        }
        return table;
    }
    static QString figure(const QWidget& root, const char* name) {
        return child<FigurePill>(root, name)->valueText();
    }

    // The locations asked for, in order; an empty list proves that a refused save left the user on
    // the form.
    QStringList visited;
    Translator translator{env.path(u"lang.ini"_s)};
};

TEST_F(VoucherScreens, TheListReadsThePagesThatPassTheFilter) {
    test::listShopBranches(*container);
    // Saved in the order of their days, so ids and days rise together: "voucher-1" is the receipt
    // of the 17th and "voucher-4" that of the 20th.
    saveVoucher(VoucherType::receipt, "branch-main", {2026, 4, 17}, 1000, u"دفعة زبون"_s,
                u"Ali Trading"_s);
    saveVoucher(VoucherType::payment, "branch-mansour", {2026, 4, 18}, 400, u"إيجار"_s);
    saveVoucher(VoucherType::journal, "branch-main", {2026, 4, 19}, 250, u"تسوية"_s);
    saveVoucher(VoucherType::receipt, "branch-main", {2026, 4, 20}, 50.5, u"بيع قديم"_s);

    const auto numbersOf = [&](const VoucherListFilter& filter) {
        QStringList numbers;
        // Reduces a page to its number prefixes, newest first. The limit of 50 is well above the
        // four vouchers, so paging plays no part in these cases.
        for (const Voucher& v : voucherPage(*container, filter, std::nullopt, 50).vouchers) {
            numbers << v.number.left(3);
        }
        return numbers.join(u","_s);
    };
    // The figures are count, receipts, payments and value. The value adds up every type, payments
    // included: 1000 + 400 + 250 + 50.5 = 1700.5. A journal voucher counts in the first and last
    // only, so the two days give 2, 0, 1 and 400 + 250 = 650.
    const struct {
        const char* name;
        VoucherListFilter filter;
        const char* numbers;
        VoucherFigures figures;
    } cases[] = {
        {"everything, newest first", {}, "RCP,JRV,PAY,RCP", {4, 2, 1, 1700.5}},
        {"blanks search nothing", {.search = u"   "_s}, "RCP,JRV,PAY,RCP", {4, 2, 1, 1700.5}},
        {"the receipt prefix in small letters", {.search = u" rcp "_s}, "RCP,RCP", {2, 2, 0, 1050.5}},
        {"the party name", {.search = u"ali trad"_s}, "RCP", {1, 1, 0, 1000}},
        {"the description", {.search = u"إيجار"_s}, "PAY", {1, 0, 1, 400}},
        {"journal vouchers", {.type = VoucherType::journal}, "JRV", {1, 0, 0, 250}},
        {"a branch", {.branchId = u"branch-mansour"_s}, "PAY", {1, 0, 1, 400}},
        // The last day counts whole.
        {"two days", {.from = QDate(2026, 4, 18), .to = QDate(2026, 4, 19)}, "JRV,PAY",
         {2, 0, 1, 650}},
        {"nothing", {.search = u"zzz"_s}, "", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbersOf(c.filter), QString::fromLatin1(c.numbers));
        EXPECT_EQ(voucherFigures(*container, c.filter), c.figures);
    }

    // Pages follow on where the last one stopped, and end.
    const VoucherPage first = voucherPage(*container, {}, std::nullopt, 3);
    ASSERT_EQ(first.vouchers.size(), 3);
    ASSERT_TRUE(first.nextBelow);
    const VoucherPage second = voucherPage(*container, {}, first.nextBelow, 3);
    ASSERT_EQ(second.vouchers.size(), 1);
    EXPECT_EQ(second.vouchers.first().id, u"voucher-1"_s);
    EXPECT_FALSE(second.nextBelow);
    EXPECT_EQ(voucherById(*container, u"voucher-2"_s)->description, u"إيجار"_s);
    EXPECT_FALSE(voucherById(*container, u"voucher-9"_s));

    // A broken row is left out and breaks neither the page nor the figures.
    execInStore(u"UPDATE vouchers SET data = '{broken' WHERE id = 'voucher-3'"_s);
    EXPECT_EQ(numbersOf({}), u"RCP,PAY,RCP"_s);
    // The count is still 4 although the page lists three: the figures include the broken row, so
    // the two differ once a row cannot be read.
    EXPECT_EQ(voucherFigures(*container, {}).count, 4);
    EXPECT_FALSE(voucherById(*container, u"voucher-3"_s));
}

TEST_F(VoucherScreens, AReceiptIsRefusedUntilItHasAnAmountThenSavedAndTheListShown) {
    // The screen opens on the container's current draft, here a fresh receipt on the main branch's
    // cash box.
    VoucherFormScreen screen(*container);
    screen.resize(1280, 720);
    screen.show();
    EXPECT_TRUE(child<QPushButton>(screen, "voucherTypeChip_receipt")->isChecked());
    EXPECT_EQ(child<QComboBox>(screen, "voucherCashAccount")->currentData().toString(),
              u"acc-cash-main"_s);
    // No counter account until one is chosen: the box and the summary show none.
    auto* counterAccount = child<QComboBox>(screen, "voucherCounterpartyAccount");
    EXPECT_EQ(counterAccount->currentIndex(), -1);
    EXPECT_EQ(child<QLabel>(screen, "voucherSummaryCounterparty")->text(), u"-"_s);
    EXPECT_TRUE(child<QLineEdit>(screen, "voucherAmount")->text().isEmpty());
    // "رجوع" and "حفظ" side by side; the summary reads cash box, amount, counterparty.
    const QRect back = child<QPushButton>(screen, "voucherBack")->geometry();
    const QRect saveTop = child<QPushButton>(screen, "voucherSaveTop")->geometry();
    // Either button may stand on the left, depending on the layout's direction, so both gaps are
    // measured and the smaller one must be at most 12 pixels.
    EXPECT_LE(std::min(std::abs(back.left() - saveTop.right()), std::abs(saveTop.left() - back.right())),
              12);
    QStringList summaryCaptions;
    QLayout* summaryRow = child<QWidget>(screen, "voucherSummary")->layout();
    // Goes by the order of the layout's items, which is the reading order whichever way the row is
    // laid out on screen.
    for (int i = 0; i < summaryRow->count(); ++i) {
        summaryCaptions << summaryRow->itemAt(i)->widget()->findChild<QLabel*>()->text();
    }
    EXPECT_EQ(summaryCaptions,
              (QStringList{u"الصندوق / البنك"_s, u"المبلغ"_s, u"الحساب المقابل"_s}));

    // Both the amount and the counter account are missing; the amount is checked first, so its
    // message is the one shown.
    click(screen, "voucherSave");
    EXPECT_EQ(screen.snackBar()->text(), VoucherMessages::amountNotPositive);
    EXPECT_TRUE(visited.isEmpty());

    auto* amount = child<QLineEdit>(screen, "voucherAmount");
    typeText(amount, u"abc"_s);
    EXPECT_EQ(form().state().lines.at(0).amount, 0);
    amount->clear();
    typeText(amount, u"7500"_s);
    // The simple amount reaches the draft as it is typed, without Enter, and lands on both lines;
    // index 1 is looked at here, index 0 after the letters.
    EXPECT_EQ(form().state().lines.at(1).amount, 7500);
    typeText(child<QLineEdit>(screen, "voucherParty"), u"أحمد"_s);
    typeText(child<QLineEdit>(screen, "voucherDescription"), u"دفعة"_s);
    // The amount is now valid, so the next refusal names the missing counter account.
    click(screen, "voucherSaveTop");
    EXPECT_EQ(screen.snackBar()->text(), VoucherMessages::receiptWithoutCounterparty);
    EXPECT_TRUE(visited.isEmpty());
    EXPECT_FALSE(voucherById(*container, u"voucher-1"_s));

    // setCurrentIndex does not raise activated, the signal of a user's choice, so it is raised
    // separately below.
    counterAccount->setCurrentIndex(counterAccount->findData(u"acc-customers"_s));
    Q_EMIT counterAccount->activated(counterAccount->currentIndex());
    EXPECT_EQ(counterAccount->currentText(), u"1130 - العملاء"_s);
    EXPECT_EQ(child<QLabel>(screen, "voucherSummaryCounterparty")->text(), u"العملاء"_s);
    click(screen, "voucherSaveTop");

    EXPECT_EQ(visited, QStringList{u"/dashboard/vouchers"_s});
    // The screen is still alive after the save and follows the new draft, so its amount field is
    // empty again.
    EXPECT_TRUE(amount->text().isEmpty());
    const auto saved = voucherById(*container, u"voucher-1"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->type, VoucherType::receipt);
    EXPECT_EQ(saved->totalAmount, 7500);
    EXPECT_EQ(saved->partyName, u"أحمد"_s);
    EXPECT_EQ(saved->lines.at(0).accountId, u"acc-cash-main"_s);
    EXPECT_EQ(saved->lines.at(1).accountId, u"acc-customers"_s);
    // The notice of success has an object name of its own and is looked up by it; the refusals
    // above were read through snackBar().
    const auto* notice = screen.findChild<SnackBar*>(u"voucherSavedNotice"_s);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), u"تم حفظ السند وإنشاء الحركة المحاسبية."_s);
    EXPECT_EQ(form().state().lines.at(0).amount, 0);  // a fresh draft
}

TEST_F(VoucherScreens, APaymentPaysTheChosenAccountFromTheCashBox) {
    VoucherFormScreen screen(*container);
    screen.show();
    typeText(child<QLineEdit>(screen, "voucherAmount"), u"300"_s);
    // The amount is typed while the form is still a receipt, so the checks after this click show
    // that the screen follows the lines the payment rebuilds.
    click(screen, "voucherTypeChip_payment");
    // The amount carried over to the payment stays in sight.
    EXPECT_EQ(child<QLineEdit>(screen, "voucherAmount")->text(), u"300"_s);
    EXPECT_EQ(child<QLabel>(screen, "voucherSummaryAmount")->text(), StoreMoney(*container).format(300));
    EXPECT_EQ(child<QLabel>(screen, "voucherSimpleTitle")->text(), u"سند صرف"_s);
    auto* counterparty = child<QComboBox>(screen, "voucherCounterpartyAccount");
    const int capital = counterparty->findData(u"acc-capital"_s);
    ASSERT_GE(capital, 0);
    counterparty->activated(capital);
    // Replaces the 300 carried over from the receipt; the voucher saved must hold 120.
    test::retype(child<QLineEdit>(screen, "voucherAmount"), u"120"_s);
    click(screen, "voucherSave");

    const auto saved = voucherById(*container, u"voucher-1"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->type, VoucherType::payment);
    EXPECT_TRUE(saved->number.startsWith(u"PAY-"_s));
    // A payment keeps its counterparty at index 0 as the debit and the cash box at index 1 as the
    // credit, the reverse of a receipt.
    EXPECT_EQ(saved->lines.at(0).accountId, u"acc-capital"_s);
    EXPECT_EQ(saved->lines.at(0).direction, VoucherLineDirection::debit);
    EXPECT_EQ(saved->lines.at(1).accountId, u"acc-cash-main"_s);
    EXPECT_EQ(saved->totalAmount, 120);
}

TEST_F(VoucherScreens, ACompoundJournalVoucherSpeaksEachRefusalInOrderThenSaves) {
    VoucherFormScreen screen(*container);
    screen.show();
    click(screen, "voucherTypeChip_journal");
    auto* table = child<QTableWidget>(screen, "voucherLines");
    ASSERT_EQ(table->rowCount(), 2);

    // Fills one row as a user would and confirms each text with Enter. An empty note argument
    // leaves the note field alone, so correcting an amount does not wipe a note.
    const auto setLine = [&](int row, const QString& account, VoucherLineDirection direction,
                             const QString& amount, const QString& note = {}) {
        auto* accounts = qobject_cast<QComboBox*>(table->cellWidget(row, 0));
        accounts->activated(accounts->findData(account));
        auto* directions = qobject_cast<QComboBox*>(table->cellWidget(row, 1));
        directions->activated(direction == VoucherLineDirection::debit ? 0 : 1);
        auto* amountEdit = qobject_cast<QLineEdit*>(table->cellWidget(row, 2));
        // setText does not raise textEdited as typing does, so the Enter that follows is what
        // makes the row take the figure.
        amountEdit->setText(amount);
        QTest::keyClick(amountEdit, Qt::Key_Return);
        if (!note.isEmpty()) {
            auto* noteEdit = qobject_cast<QLineEdit*>(table->cellWidget(row, 3));
            noteEdit->setText(note);
            QTest::keyClick(noteEdit, Qt::Key_Return);
        }
    };
    // Each refusal expected in this test has a different message, so text left over from an
    // earlier save would fail the comparison.
    const auto refusal = [&] {
        click(screen, "voucherSaveTop");
        return screen.snackBar()->text();
    };

    // Removes the second line, which leaves one and makes the number of lines the first check to
    // fail.
    QTest::mouseClick(qobject_cast<QPushButton*>(table->cellWidget(1, 4)), Qt::LeftButton);
    EXPECT_EQ(refusal(), VoucherMessages::tooFewLines);
    click(screen, "voucherAddLine");
    click(screen, "voucherAddLine");
    ASSERT_EQ(table->rowCount(), 3);
    // A new line's amount field shows its amount, 0 too.
    EXPECT_EQ(qobject_cast<QLineEdit*>(table->cellWidget(2, 2))->text(), u"0"_s);
    // Three lines are enough, but all of them hold 0, so the amount is the next check to speak.
    EXPECT_EQ(refusal(), VoucherMessages::amountNotPositive);
    setLine(0, u"acc-bank"_s, VoucherLineDirection::debit, u"1000"_s, u"إيداع"_s);
    setLine(1, u"acc-sales"_s, VoucherLineDirection::credit, u"600"_s);
    // 1000 against 600 + 300 = 900 does not balance. Raising the last line to 400 makes both sides
    // 1000.
    setLine(2, u"acc-capital"_s, VoucherLineDirection::credit, u"300"_s);
    EXPECT_EQ(refusal(), VoucherMessages::unbalanced);
    EXPECT_TRUE(visited.isEmpty());
    setLine(2, u"acc-capital"_s, VoucherLineDirection::credit, u"400"_s);
    click(screen, "voucherSaveTop");

    EXPECT_EQ(visited, QStringList{u"/dashboard/vouchers"_s});
    const auto saved = voucherById(*container, u"voucher-1"_s);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->number.startsWith(u"JRV-"_s));
    ASSERT_EQ(saved->lines.size(), 3);
    EXPECT_EQ(saved->lines.at(0).note, u"إيداع"_s);
    EXPECT_EQ(saved->lines.at(2).amount, 400);
    // The total is that of one side, not of all lines: 1000, not 2000.
    EXPECT_EQ(saved->totalAmount, 1000);
}

// Amounts and a note typed into a journal voucher's lines without Enter: the voucher saved
// carries what the fields show, however they are left.
TEST_F(VoucherScreens, TypedLineFiguresAreSavedWithoutEnter) {
    // The ways the last amount field is left: by Tab, by the click on save itself, or not at all.
    enum class Leave { tab, clickSave, saveKeepingTheFocus };
    const struct {
        const char* name;
        Leave leave;
    } cases[] = {{"Tab, then a click on save", Leave::tab},
                 {"a click on save", Leave::clickSave},
                 {"a save that leaves the focus in the field", Leave::saveKeepingTheFocus}};
    // One screen serves all three cases, so each save must also leave it ready for the next
    // voucher.
    VoucherFormScreen screen(*container);
    ASSERT_NO_FATAL_FAILURE(showActive(screen));
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTableWidget* table = balancedJournal(screen);
        ASSERT_NE(table, nullptr);
        // Asks the table each time instead of keeping a pointer, so a cell widget that has been
        // replaced is not used by mistake.
        const auto field = [&](int row, int column) {
            return qobject_cast<QLineEdit*>(table->cellWidget(row, column));
        };
        // Both changed to 150 and a note added, Enter never pressed.
        field(0, 2)->setFocus();
        test::retype(field(0, 2), u"150"_s);
        // Leaving the field by Tab hands the 150 to the draft and moves the focus on to the note
        // in the same row.
        QTest::keyClick(field(0, 2), Qt::Key_Tab);
        EXPECT_EQ(form().state().lines.at(0).amount, 150);
        EXPECT_TRUE(field(0, 3)->hasFocus());
        typeText(field(0, 3), u"تسوية"_s);
        // Moving the focus to another row is what makes the draft take the note.
        field(1, 2)->setFocus();
        EXPECT_EQ(form().state().lines.at(0).note, u"تسوية"_s);
        // The debit line already holds 150. If this figure were not taken the credit would still
        // be 100, and the save would be refused as unbalanced.
        test::retype(field(1, 2), u"150"_s);
        switch (c.leave) {
            case Leave::tab:
                QTest::keyClick(field(1, 2), Qt::Key_Tab);
                EXPECT_EQ(form().state().lines.at(1).amount, 150);
                click(screen, "voucherSaveTop");
                break;
            case Leave::clickSave: click(screen, "voucherSaveTop"); break;
            case Leave::saveKeepingTheFocus:
                // Without the focus still in the field this case would only repeat the others, so
                // it stops here if the focus has moved.
                ASSERT_TRUE(field(1, 2)->hasFocus());
                // save() is called directly because a click on the button could move the focus out
                // of the field first.
                screen.save();
                break;
        }
        // Each case saves one voucher, so the running count gives its id: "voucher-1" to
        // "voucher-3".
        const auto voucher = voucherById(*container, u"voucher-%1"_s.arg(++saved));
        ASSERT_TRUE(voucher) << screen.snackBar()->text().toStdString();
        ASSERT_EQ(voucher->lines.size(), 2);
        EXPECT_EQ(voucher->lines.at(0).amount, 150);
        EXPECT_EQ(voucher->lines.at(1).amount, 150);
        EXPECT_EQ(voucher->lines.at(0).note, u"تسوية"_s);
        EXPECT_EQ(voucher->totalAmount, 150);
    }
}

// A save with the focus still in a line's amount applies it as Enter does: a figure that is no
// amount is kept as 0 and shown so, and the save says why it stops; a taken one is saved. In a
// store whose one branch came from the server.
TEST_F(VoucherScreens, ALineAmountNotTakenStopsTheSaveAndShowsWhatTheLineHolds) {
    // The figure goes into the credit line while the debit line holds 100. "abc" and "-5" become
    // 0, so the amount is refused before the balance is looked at. 150 is a proper amount and is
    // kept, but does not balance 100. Arabic digits are read as numbers, so the last case balances
    // at 100.
    const struct {
        const char* name;
        QString typed;
        bool click;  // else a save that leaves the focus in the field
        QString said;  // empty: saved
        QString shown;
    } cases[] = {
        {"letters, a click on save", u"abc"_s, true, VoucherMessages::amountNotPositive, u"0"_s},
        {"below 0, a save from the keyboard", u"-5"_s, false, VoucherMessages::amountNotPositive,
         u"0"_s},
        {"unbalanced, a click on save", u"150"_s, true, VoucherMessages::unbalanced, u"150"_s},
        {"balanced, a save from the keyboard", u"١٠٠"_s, false, QString(), QString()},
    };
    test::listServerBranch(*container);
    VoucherFormScreen screen(*container);
    ASSERT_NO_FATAL_FAILURE(showActive(screen));
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused case leaves its lines in the draft; without a reset the next one would start
        // from them.
        form().reset();
        QTableWidget* table = balancedJournal(screen);
        ASSERT_NE(table, nullptr);
        const auto field = [&](int row) {
            return qobject_cast<QLineEdit*>(table->cellWidget(row, 2));
        };
        screen.snackBar()->hide();
        field(1)->setFocus();
        test::retype(field(1), c.typed);
        if (c.click) {
            click(screen, "voucherSaveTop");
        } else {
            ASSERT_TRUE(field(1)->hasFocus());
            screen.save();
        }
        // An empty message marks the case that must be saved. The count grows only here, so the
        // refused cases look for saved + 1, the id their voucher would have had.
        if (c.said.isEmpty()) {
            const auto voucher = voucherById(*container, u"voucher-%1"_s.arg(++saved));
            ASSERT_TRUE(voucher) << screen.snackBar()->text().toStdString();
            EXPECT_EQ(voucher->branchId, u"branch-1"_s);
            EXPECT_EQ(voucher->lines.at(1).amount, 100);
            continue;
        }
        EXPECT_EQ(screen.snackBar()->text(), c.said);
        EXPECT_FALSE(voucherById(*container, u"voucher-%1"_s.arg(saved + 1)));
        EXPECT_EQ(field(1)->text(), c.shown);
        // The field and the draft must agree after a refusal: the user sees the figure the next
        // save would use.
        EXPECT_EQ(StoreMoney(*container).fieldText(form().state().lines.at(1).amount), c.shown);
    }
}

TEST_F(VoucherScreens, ASaveThatFailedSaysSoAndKeepsTheForm) {
    VoucherFormScreen screen(*container);
    screen.show();
    typeText(child<QLineEdit>(screen, "voucherAmount"), u"900"_s);
    typeText(child<QLineEdit>(screen, "voucherDescription"), u"مصروف"_s);
    // The counter account is chosen so that the draft passes validation; the save then stops at
    // the store and not at a refusal.
    form().setSimpleCounterpartyAccount(u"acc-capital"_s);
    execInStore(u"CREATE TRIGGER refuse BEFORE INSERT ON audit_entries BEGIN "
                u"SELECT RAISE(ABORT, 'refused'); END;"_s);
    click(screen, "voucherSave");

    // A failure of the store has its own text, different from the refusals, and the form stays
    // filled so that the user can try again.
    EXPECT_EQ(screen.snackBar()->text(), u"تعذر حفظ السند، ولم يتغير شيء. حاول مرة أخرى."_s);
    EXPECT_TRUE(visited.isEmpty());
    EXPECT_EQ(child<QLineEdit>(screen, "voucherAmount")->text(), u"900"_s);
    EXPECT_EQ(form().state().description, u"مصروف"_s);
    // One transaction: neither the voucher nor its entry stayed.
    EXPECT_EQ(rowCount(u"vouchers"_s), 0);
    EXPECT_EQ(rowCount(u"journal_entries"_s), 0);
}

TEST_F(VoucherScreens, TheFormShowsAHalfEnteredDraftAgainAtTheCurrencysDigits) {
    form().setDescription(u"نصف"_s);
    // The draft is filled before the screen exists, so the screen has to take its texts from the
    // draft when it is built.
    form().setSimpleAmount(12.5);
    VoucherFormScreen screen(*container);
    EXPECT_EQ(child<QLineEdit>(screen, "voucherAmount")->text(), u"13"_s);  // IQD: no decimals
    EXPECT_EQ(child<QLineEdit>(screen, "voucherDescription")->text(), u"نصف"_s);
    // Showing 12.5 as 13 must not write the rounded figure back: opening the form alone may not
    // change the draft.
    EXPECT_EQ(form().state().lines.at(0).amount, 12.5);
}

TEST_F(VoucherScreens, TheListFiltersCountsAndOpensAVoucher) {
    // The second voucher's branch is deleted after it was written.
    Branch gone;
    gone.id = u"branch-gone"_s;
    gone.name = u"فرع مغلق"_s;
    // The branch has to exist while its voucher is written; it is deleted afterwards, which leaves
    // the stored voucher with an id the list of branches no longer has.
    read(branchesProvider).addBranch(gone);
    saveVoucher(VoucherType::receipt, "branch-main", {2026, 4, 17}, 1000, u"دفعة"_s);
    saveVoucher(VoucherType::payment, "branch-gone", {2026, 4, 18}, 400, u"إيجار"_s);
    saveVoucher(VoucherType::journal, "branch-main", {2026, 4, 19}, 250, u"تسوية"_s);
    ASSERT_TRUE(read(branchesProvider).deleteBranch(gone.id));
    VouchersScreen screen(*container);
    screen.resize(1366, 768);
    screen.show();
    // Newest first: row 0 is the journal voucher, row 1 the payment on the deleted branch and row
    // 2 the receipt.
    auto* list = child<QListView>(screen, "vouchersList");
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(figure(screen, "vouchersCount"), u"3"_s);
    EXPECT_EQ(figure(screen, "vouchersReceipts"), u"1"_s);
    EXPECT_EQ(figure(screen, "vouchersPayments"), u"1"_s);
    // A branch that is gone is said to be unknown, never shown by its id.
    EXPECT_EQ(list->model()->index(1, 0).data(RecordRowDelegate::ColumnsRole).toStringList().at(0),
              u"فرع غير معروف"_s);

    auto* type = child<QComboBox>(screen, "voucherTypeFilter");
    // The types are stored in the box as integers, so the enum is cast to find its entry.
    type->activated(type->findData(static_cast<int>(VoucherType::journal)));
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(figure(screen, "vouchersCount"), u"1"_s);
    EXPECT_EQ(figure(screen, "vouchersReceipts"), u"0"_s);
    EXPECT_EQ(figure(screen, "vouchersPayments"), u"0"_s);
    typeText(child<QLineEdit>(screen, "voucherSearch"), u"xyz"_s);
    EXPECT_TRUE(child<QWidget>(screen, "vouchersEmpty")->isVisible());
    // The filters work together, so the search is cleared and the type set back to the first
    // entry, which lets all types through, before the days are tried.
    child<QLineEdit>(screen, "voucherSearch")->clear();
    type->activated(0);
    pickDay(screen, "voucherFromDay", {2026, 4, 18});
    pickDay(screen, "voucherToDay", {2026, 4, 18});
    // The voucher was written at 10:00 on the 18th, so it is found with the same day at both ends
    // only because the last day counts whole.
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(screen.filter().to, QDate(2026, 4, 18));
    render(screen, u"vouchers_list"_s);

    // The row's button opens the voucher's details.
    QApplication::processEvents();
    // The row's button is drawn by the delegate and is no widget of its own. Its place is worked
    // out from an option holding the row's rectangle, which is why pending events are run first,
    // and the click goes to the view at that place.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualRect(list->model()->index(0, 0));
    test::clickInView(list, RecordRowDelegate::actionRect(option, list->model()->index(0, 0)));
    EXPECT_EQ(visited, QStringList{u"/dashboard/vouchers/voucher-2"_s});
}

TEST_F(VoucherScreens, TheHeaderBandWrapsOnANarrowWindow) {
    VouchersScreen screen(*container);
    auto* title = child<QLabel>(screen, "vouchersTitle");
    auto* add = child<QPushButton>(screen, "newVoucherButton");
    QLayout* band = title->parentWidget()->layout();
    ASSERT_NE(band, nullptr);
    ASSERT_EQ(add->parentWidget(), title->parentWidget());
    // The preferred width is the one that fits everything on a single line.
    const int wide = band->sizeHint().width();
    // The layout is given its geometry directly, so the test needs no shown window and does not
    // depend on a window's smallest size.
    band->setGeometry(QRect(0, 0, wide, band->heightForWidth(wide)));
    EXPECT_EQ(add->geometry().center().y(), title->geometry().center().y());
    // Half as wide: more lines, every pill still whole.
    const int narrow = wide / 2;
    // The height must grow as the width shrinks, or the wrapped line would have no room.
    EXPECT_GT(band->heightForWidth(narrow), band->heightForWidth(wide));
    band->setGeometry(QRect(0, 0, narrow, band->heightForWidth(narrow)));
    EXPECT_GT(add->y(), title->y());
    for (const char* name : {"vouchersCount", "vouchersReceipts", "vouchersPayments", "vouchersValue"}) {
        auto* pill = child<FigurePill>(screen, name);
        // A pill may move to another line but may neither shrink below its preferred width nor
        // reach past the band's right edge.
        EXPECT_GE(pill->width(), pill->sizeHint().width()) << name;
        EXPECT_LE(pill->geometry().right(), narrow) << name;
    }
}

TEST_F(VoucherScreens, TheDetailsShowTheVoucherAndItsLines) {
    form().setType(VoucherType::journal);
    form().updateLineAccount(0, u"acc-bank"_s);
    form().updateLineAccount(1, u"acc-capital"_s);
    form().updateLineNote(0, u"إيداع"_s);
    // Sets a note that is empty instead of leaving it unset; the details keep the two apart, as
    // the check on the table's second row shows.
    form().updateLineNote(1, QString());
    // Works on a journal as well and puts 500 on both lines, which balances them.
    form().setSimpleAmount(500);
    form().setPartyName(u"  "_s);
    ASSERT_TRUE(form().saveVoucher());

    VoucherDetailsScreen screen(*container, u"voucher-1"_s);
    screen.resize(1280, 720);
    screen.show();
    render(screen, u"voucher_details"_s);
    EXPECT_TRUE(child<MetaCard>(screen, "voucherNumberCard")->valueLabel()->text().startsWith(u"JRV-"_s));
    // The party name was blanks only and is stored as none, so the box shows a dash.
    EXPECT_EQ(child<InfoBox>(screen, "voucherPartyBox")->valueLabel()->text(), u"-"_s);
    auto* lines = child<QTableWidget>(screen, "voucherLinesTable");
    ASSERT_EQ(lines->rowCount(), 2);
    // Found by its position, the sixth account in the chart's order, so a change of that order
    // needs this index changed too.
    const QString bankName = read(accountsProvider).state().at(5).name;
    EXPECT_EQ(lines->item(0, 0)->text(), bankName);
    EXPECT_EQ(lines->item(0, 1)->text(), u"مدين"_s);
    EXPECT_EQ(lines->item(0, 3)->text(), u"إيداع"_s);
    EXPECT_EQ(lines->item(1, 3)->text(), QString());  // typed empty, not "-"
    click(screen, "voucherDetailsBack");
    EXPECT_EQ(visited, QStringList{u"/dashboard/vouchers"_s});

    // An id that was never given out and an empty one are treated alike: a message takes the place
    // of the details, and no lines table is built.
    for (const QString& id : {u"voucher-7"_s, QString()}) {
        VoucherDetailsScreen missing(*container, id);
        EXPECT_EQ(child<QLabel>(missing, "voucherMissing")->text(), u"السند غير موجود"_s);
        EXPECT_EQ(missing.findChild<QTableWidget*>(), nullptr);
    }
}

}  // namespace
}  // namespace dovrel
