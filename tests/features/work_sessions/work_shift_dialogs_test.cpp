/*
 * Drives the open and close shift dialogs with key and mouse events, then compares their texts,
 * their results and the shifts left in the store. The fixture signs a user in and puts its own
 * translator into the container before a dialog is built. The tests arrange the store first, since
 * the dialogs take their user, branch and totals from it. Changes made by SQL or by replacing a
 * stored list are followed by a restart, so that they are read afresh. A refused submit must leave
 * the dialog visible and the shifts as they were.
 */
#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/work_sessions/presentation/close_work_shift_dialog.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"
#include "features/work_sessions/presentation/shift_detail_row.h"
#include "features/work_sessions/presentation/shift_dialog_buttons.h"
#include "features/work_sessions/presentation/shift_form_field.h"
#include "features/work_sessions/presentation/shift_info_tile.h"
#include "features/work_sessions/presentation/shift_notice.h"
#include "features/work_sessions/presentation/shift_summary_chip.h"
#include "shared/models/sale.h"
#include "shared/models/voucher.h"
#include "support/await_task.h"
#include "support/listed_branches.h"
#include "support/looked_at.h"
#include "support/stored_history.h"
#include "work_shifts_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// Our widgets carry no meta-object of their own: found by name, then cast.
template <typename T>
T* named(const QObject& parent, const char* name) {
    // A missing widget and one of another type both give null here, and the failure prints the
    // name that was looked for.
    auto* found = dynamic_cast<T*>(parent.findChild<QWidget*>(QString::fromLatin1(name)));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Adds to the shift fixture what widgets need: a theme, a right-to-left layout and a translator,
// plus helpers that type and click as a user would.
class WorkShiftDialogs : public test::WorkShiftsTest {
protected:
    // Theme and direction belong to the whole application, so they are set before a test builds
    // its first dialog. The translator is initialized before the container can hand it out.
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        overrideTranslator();
        signIn();
    }
    // The layout direction outlives the test in the shared application object, so it is put back
    // for tests that expect left to right.
    void TearDown() override { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    void overrideTranslator() {
        // The provider's value is a pointer held on the heap. Its unique_ptr frees that holder and
        // not the translator, which stays a member of the fixture.
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
    }
    // As start-up does: the stored session is loaded before anything else is read.
    void restartApp() {
        restart();
        // The override is set again before the session is read, so that what this read builds
        // finds the fixture's translator.
        overrideTranslator();
        container->read(authSessionProvider);
    }

    // The open shift of 250,000 with 1,450.5 cash sales, 1,000 receipts and 350 payments:
    // 252,100.5 expected.
    void openBusyShift() {
        ASSERT_TRUE(shifts().openShift(u"افتتاح"_s, 250000));
        Sale sale;
        // A sale counts on the open shift when it carries that shift's id; without it the totals
        // below would stay at zero. Vouchers need no id.
        sale.shiftId = active()->id;
        sale.total = 2000;
        // Paying less than the total leaves 2000 - 1450.5 = 549.5 on credit. The half unit is
        // there to make rounding visible in a currency without decimals.
        sale.paidAmount = 1450.5;
        shifts().recordSale(sale);
        for (const auto& [type, total] :
             {std::pair{VoucherType::receipt, 1000.0}, std::pair{VoucherType::payment, 350.0}}) {
            Voucher voucher;
            voucher.type = type;
            voucher.totalAmount = total;
            shifts().recordVoucher(voucher);
        }
    }

    // Replaces the whole text through key events, so the field reacts as it does to a user. Typing
    // an empty string would send no key at all, hence the Backspace on the selected text.
    static void type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(edit, text);
        }
    }
    static void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Base class members are built first, so env can already give a path when this initializer
    // runs.
    Translator translator{env.path(u"lang.ini"_s)};
};

TEST_F(WorkShiftDialogs, OpenDialogShowsTheUserAndBranchAndStartsAtZero) {
    // The two flags say how the store is changed before the dialog is built; user and branch are
    // the texts its tiles must then show.
    struct Case {
        const char* name;
        QString username;
        bool emptyUserList;
        bool shopBranches;
        QString user;
        QString branch;
    };
    // In this order: the store keeps its branches and its emptied user list.
    const Case cases[] = {
        {"admin at the main branch", u"admin"_s, false, false, u"مدير النظام"_s,
         u"الفرع الرئيسي"_s},
        // A real store lists the main branch alone: the shift goes to the selected branch.
        {"cashier of a branch the store lacks", u"mansour.pos"_s, false, false,
         u"كاشير المنصور"_s, u"الفرع الرئيسي"_s},
        {"cashier of a listed branch", u"mansour.pos"_s, false, true, u"كاشير المنصور"_s,
         u"فرع المنصور"_s},
        {"no user: the selected branch", u"admin"_s, true, false, u"غير محدد"_s,
         u"الفرع الرئيسي"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartApp();
        signIn(test::shiftStoreSession(c.username));
        // With the shop's branches listed, the cashier's own branch can be found and is shown.
        // Without them the same cashier gets the selected main branch.
        if (c.shopBranches) test::listShopBranches(*container);
        if (c.emptyUserList) {
            // The user list stays empty in the store from here on, so this case has to be the
            // last. The second restart makes the dialog meet the emptied list and not the users
            // loaded at sign-in.
            store("users_records", Json::array());
            restartApp();
        }
        OpenWorkShiftDialog dialog(*container);
        EXPECT_EQ(dialog.windowTitle(), u"فتح فترة عمل"_s);
        EXPECT_EQ(dialog.width(), 520);
        EXPECT_EQ(dialog.userTile()->value(), c.user);
        EXPECT_EQ(dialog.branchTile()->value(), c.branch);
        EXPECT_EQ(dialog.balanceEdit()->text(), u"0"_s);
        EXPECT_TRUE(dialog.notesEdit()->toPlainText().isEmpty());
        EXPECT_TRUE(dialog.balanceField()->errorText().isEmpty());
    }
}

TEST_F(WorkShiftDialogs, OpenDialogRefusesABalanceThatIsNotAFiniteNumberAtLeastZero) {
    OpenWorkShiftDialog dialog(*container);
    // An accepted dialog hides itself, so showing it first lets isVisible() tell a refused submit
    // from an accepted one.
    dialog.setVisible(true);
    // Emptied, the field takes "0" again at once; the text stays a number to check.
    type(dialog.balanceEdit(), QString());
    EXPECT_EQ(dialog.balanceEdit()->text(), u"0"_s);
    // Covers text that is no number, a negative number, not-a-number, infinity, and 1e999, which
    // is too large for a double. A parser that merely reports success would let some of these
    // through.
    for (const QString& text : {u"abc"_s, u"-5"_s, u"NaN"_s, u"inf"_s, u"1e999"_s}) {
        SCOPED_TRACE(text.toStdString());
        type(dialog.balanceEdit(), text);
        press(dialog.buttons()->confirmButton());
        EXPECT_EQ(dialog.balanceField()->errorText(), u"أدخل رصيدًا افتتاحيًا صحيحًا"_s);
        EXPECT_TRUE(dialog.isVisible());
        // The check comes before the opening, so a refused text leaves no shift behind.
        EXPECT_TRUE(test::storedShifts(*container).isEmpty());
    }

    // An Arabic keyboard types Arabic-Indic digits and the Arabic decimal separator.
    dialog.balanceEdit()->setText(u" ٢٥٠٠٫٧٥ "_s);
    dialog.notesEdit()->setPlainText(u"  درج الصباح  "_s);
    press(dialog.buttons()->confirmButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The error left by the last refused text must be gone once a valid balance is accepted.
    EXPECT_TRUE(dialog.balanceField()->errorText().isEmpty());
    ASSERT_TRUE(active());
    // 2500.75 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(active()->openingBalance, 2500.75);
    EXPECT_EQ(active()->notes, u"درج الصباح"_s);
}

// Notes of spaces and a line break are trimmed to nothing and stored as no value, not as an empty
// string. The untouched balance field also shows that its initial 0 is accepted.
TEST_F(WorkShiftDialogs, OpenDialogStoresBlankNotesAsNone) {
    OpenWorkShiftDialog dialog(*container);
    dialog.notesEdit()->setPlainText(u" \n  "_s);
    press(dialog.buttons()->confirmButton());
    ASSERT_TRUE(active());
    EXPECT_EQ(active()->openingBalance, 0);
    EXPECT_FALSE(active()->notes);
}

// Two refusals with different causes need different messages: one shift is known to be open, while
// the other row is marked open but its data cannot be parsed.
TEST_F(WorkShiftDialogs, OpenDialogSaysWhyWhenAShiftIsOrMayBeOpen) {
    struct Case {
        const char* name;
        bool unreadableOpenRow;
        QString message;
    };
    const Case cases[] = {
        {"open", false, u"تعذر فتح فترة العمل. تأكد من عدم وجود جلسة مفتوحة."_s},
        {"unreadable", true, u"تعذر فتح فترة العمل: تعذرت قراءة فترات العمل المحفوظة."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the row of the previous case, which would otherwise block the opening in this one
        // too.
        execInStore(u"DELETE FROM work_shifts"_s);
        if (c.unreadableOpenRow) {
            execInStore(
                u"INSERT INTO work_shifts (id, seq, status, data) VALUES "
                u"('shift-bad', 1, "
                "'open', '{broken')"_s);
            restartApp();
        } else {
            restartApp();
            ASSERT_TRUE(shifts().openShift(std::nullopt, 0));
        }
        // Taken after the case is set up, so the comparison at the end covers just what the
        // refused submit did.
        const auto before = test::storedShifts(*container);
        OpenWorkShiftDialog dialog(*container);
        dialog.setVisible(true);
        press(dialog.buttons()->confirmButton());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.notice()->isVisible());
        EXPECT_EQ(dialog.notice()->text(), c.message);
        test::keepPicture(dialog, u"open-shift-refused-%1"_s.arg(QLatin1String(c.name)));
        // Both buttons work again after the refusal, so the user can retry or leave.
        EXPECT_TRUE(dialog.buttons()->confirmButton()->isEnabled());
        EXPECT_TRUE(dialog.buttons()->cancelButton()->isEnabled());
        EXPECT_EQ(test::storedShifts(*container), before);
    }
}

// The caller gets true for a confirmed opening and false for a cancelled one. Cancel runs first
// because it leaves no shift, and an open shift would make the confirmed run fail.
TEST_F(WorkShiftDialogs, ShowTellsTheCallerWhetherAShiftWasOpened) {
    QWidget host;
    const auto run = [&](const char* buttonName) {
        // Queued before the dialog exists. It fires when the event loop runs inside awaitTask, and
        // by then show() must have made the dialog a child of host.
        QTimer::singleShot(0, &host, [&host, buttonName] {
            // findChild returns the first match, so the second run relies on the first dialog no
            // longer being a child of host.
            auto* dialog = host.findChild<QDialog*>();
            ASSERT_NE(dialog, nullptr);
            press(dialog->findChild<QPushButton*>(QString::fromLatin1(buttonName)));
        });
        return test::awaitTask(OpenWorkShiftDialog::show(*container, &host));
    };
    EXPECT_FALSE(run("cancelButton"));
    EXPECT_FALSE(active());
    EXPECT_TRUE(run("confirmButton"));
    EXPECT_TRUE(active());
}

TEST_F(WorkShiftDialogs, CloseDialogWithoutAnOpenShiftOnlyOffersToClose) {
    CloseWorkShiftDialog dialog(*container);
    EXPECT_EQ(dialog.windowTitle(), u"إغلاق فترة العمل"_s);
    EXPECT_EQ(dialog.findChild<QLabel*>(u"noShiftText"_s)->text(),
              u"لا توجد فترة عمل مفتوحة حاليًا."_s);
    // Without a shift there is nothing to count, so the field is not built and the accessor gives
    // null.
    EXPECT_EQ(dialog.countedEdit(), nullptr);
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 1);
    press(dialog.findChild<QPushButton*>(u"closeButton"_s));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(WorkShiftDialogs, CloseDialogShowsTheShiftsTotalsInTheStoreCurrency) {
    // The shift has to be open before the dialog is constructed, because its presence decides
    // which form is built.
    openBusyShift();
    CloseWorkShiftDialog dialog(*container);
    EXPECT_EQ(dialog.windowTitle(), u"إغلاق "_s + active()->shiftNumber);
    EXPECT_EQ(dialog.width(), 620);
    const auto chip = [&](const char* name) {
        return named<ShiftSummaryChip>(dialog, name)->amount();
    };
    const auto row = [&](const char* name) { return named<ShiftDetailRow>(dialog, name)->value(); };
    // The dinar is shown without decimals and halves round up: 1450.5 becomes 1,451 and the
    // expected 252100.5 becomes 252,101.
    EXPECT_EQ(chip("openingChip"), u"250,000 د.ع"_s);
    EXPECT_EQ(chip("cashChip"), u"1,451 د.ع"_s);
    EXPECT_EQ(chip("receiptsChip"), u"1,000 د.ع"_s);
    EXPECT_EQ(chip("paymentsChip"), u"350 د.ع"_s);
    EXPECT_EQ(row("totalSalesRow"), u"2,000 د.ع"_s);
    // Amounts are rounded one by one, so 1,451 cash and 550 credit (from 549.5) add up to 2,001
    // beside a total of 2,000.
    EXPECT_EQ(row("creditRow"), u"550 د.ع"_s);
    // Counts the single sale; the two vouchers do not raise it.
    EXPECT_EQ(row("countRow"), u"1"_s);
    EXPECT_EQ(row("expectedRow"), u"252,101 د.ع"_s);
}

// The prefilled count is the expected balance at the currency's decimals, so closing with it
// as it stands records no difference.
TEST_F(WorkShiftDialogs, CloseDialogPrefillClosesWithoutADifference) {
    // The same 252100.5 is prefilled as 252101 in dinars and as 252100.50 in dollars.
    const struct {
        const char* currency;
        QString prefill;
    } cases[] = {{"IQD", u"252101"_s}, {"USD", u"252100.50"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        execInStore(u"DELETE FROM work_shifts"_s);
        restartApp();
        // The currency has to be in place before the dialog is built, since it sets the decimals
        // of the prefilled text.
        useCurrency(c.currency);
        openBusyShift();
        CloseWorkShiftDialog dialog(*container);
        EXPECT_EQ(dialog.countedEdit()->text(), c.prefill);
        EXPECT_EQ(dialog.differenceLine()->text(), u"لا يوجد فرق بين الرصيد المتوقع والفعلي."_s);
        press(dialog.buttons()->confirmButton());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(test::storedShifts(*container).first().status, WorkShiftStatus::closed);
        // In dinars the count of 252101 is half a unit above the raw 252100.5. The difference is
        // still 0 because the expected balance is rounded to the currency before it is compared.
        EXPECT_EQ(test::storedShifts(*container).first().difference, 0);
    }
}

TEST_F(WorkShiftDialogs, CloseDialogFollowsTheCountAsItIsTyped) {
    openBusyShift();
    CloseWorkShiftDialog dialog(*container);
    dialog.setVisible(true);
    QLineEdit* counted = dialog.countedEdit();

    // The difference is counted from the rounded balance: 251101 - 252101 = -1000, and below
    // 252600 - 252101 = 499. From the raw 252100.5 the second would be 499.5 and show as 500.
    type(counted, u"251101"_s);
    EXPECT_EQ(dialog.differenceLine()->text(), u"الفرق المسجل -1,000 د.ع"_s);
    type(counted, u"252600"_s);
    EXPECT_EQ(dialog.differenceLine()->text(), u"الفرق المسجل 499 د.ع"_s);
    // Emptied, the field takes the expected balance again at once.
    type(counted, QString());
    EXPECT_EQ(counted->text(), u"252101"_s);
    EXPECT_EQ(dialog.differenceLine()->text(), u"لا يوجد فرق بين الرصيد المتوقع والفعلي."_s);

    // Text that is no number shows no difference, but is refused on submit.
    for (const QString& text : {u"abc"_s, u"-1"_s, u"NaN"_s}) {
        type(counted, text);
        press(dialog.buttons()->confirmButton());
        EXPECT_EQ(dialog.countedField()->errorText(), u"أدخل الرصيد الفعلي بشكل صحيح"_s);
        EXPECT_TRUE(dialog.isVisible());
        // The shift must still be open after a refused count, or the valid submit further down
        // would have nothing to close.
        EXPECT_TRUE(active());
    }
    EXPECT_EQ(dialog.differenceLine()->text(), u"لا يوجد فرق بين الرصيد المتوقع والفعلي."_s);

    type(counted, u"251101"_s);
    // The dialog trims the notes itself: closeShift keeps outer spaces as given.
    dialog.notesEdit()->setPlainText(u"  عجز في الدرج  "_s);
    press(dialog.buttons()->confirmButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const WorkShift closed = test::storedShifts(*container).first();
    // A difference of 1000 or more asks for review. The raw balance would give -999.5 and so the
    // milder status, which makes this a check of the rounding as well.
    EXPECT_EQ(closed.status, WorkShiftStatus::needsReview);
    EXPECT_EQ(closed.actualClosingBalance, 251101);
    EXPECT_EQ(closed.notes, u"عجز في الدرج"_s);
}

TEST_F(WorkShiftDialogs, CloseDialogSaysSoWhenTheShiftCouldNotBeClosed) {
    openBusyShift();
    CloseWorkShiftDialog dialog(*container);
    dialog.setVisible(true);
    // Set after the shift is open, because opening writes an audit entry too. Closing stores the
    // shift and its entry together, so this one refusal fails the whole closing.
    refuseWritesTo(u"audit_entries"_s);
    press(dialog.buttons()->confirmButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.notice()->isVisible());
    EXPECT_EQ(dialog.notice()->text(), u"تعذر إغلاق فترة العمل الحالية."_s);
    test::keepPicture(dialog, u"close-shift-refused"_s);
    // The shift stays open, so the count can be submitted again.
    EXPECT_TRUE(active());
}

}  // namespace
}  // namespace dovrel
