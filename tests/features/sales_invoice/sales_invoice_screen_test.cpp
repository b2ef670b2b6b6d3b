/*
 * Drives a sales invoice screen with key, mouse and focus events and checks the outcome in the
 * draft invoice, in the stored sales and in the texts the widgets show. The draft lives in the
 * container and not in the screen, so a test can fill it before the screen exists and read it
 * after the screen is gone. A test first seeds customers, stock, currency or an open shift as it
 * needs, then calls open(), and from there reaches widgets by object name. Messages are compared
 * word for word, since they tell which check stopped an action. Steps that end in the event loop,
 * such as dialogs and printing, are polled with a time limit.
 */
#include "core/i18n/translator.h"
#include "core/i18n/translator_provider.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "features/printing/application/printing_providers.h"
#include "features/sales_invoice/presentation/quick_customer_dialog.h"
#include "features/sales_invoice/presentation/quick_product_dialog.h"
#include "features/sales_invoice/presentation/sales_invoice_screen.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/application/store_money.h"
#include "sales_store_fixture.h"
#include "shared/widgets/product_picker_dialog.h"
#include "shared/widgets/snack_bar.h"
#include "support/fake_printing_service.h"
#include "support/listed_branches.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// Adds the screen, a fake printer and the process-wide interface settings to the store fixture.
// Building the screen is left to open(), because several tests must change the store before the
// screen first reads it.
class SalesInvoiceScreenTest : public test::SalesStoreTest {
protected:
    void SetUp() override {
        // The cast is dereferenced at once, so the test program has to run on a QApplication; with
        // a plain QCoreApplication the result would be null.
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // Layout direction belongs to the whole process and not to this fixture, which is why
        // TearDown sets it back to left to right for tests that run later.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // The product picker reads the app's own translator.
        auto translator = std::make_unique<Translator>(env.path(u"lang.ini"_s));
        translator->initialize();
        setAppTranslator(std::move(translator));
        // The fake lists one printer, and the settings saved below name that same one, so a test
        // can tell by the name "Counter" that a job went to the configured printer.
        printing->printers = {{u"Counter"_s, u"usb://Epson/TM-T20"_s, true}};
        printing->dialogPrints = false;
        // The platform and the fixture share one object. A test can therefore change its behaviour
        // midway, as with acceptJobs, and read the jobs that the screen sent through the platform.
        platform().printing = printing;
        ASSERT_TRUE(container->read(printerSettingsProvider)
                        .save(PrinterSettings{}.copyWith({.mainPrinterName = u"Counter"_s,
                                                          .mainPrinterUrl =
                                                              u"usb://Epson/TM-T20"_s})));
    }
    void TearDown() override {
        // The screen goes first, so that none of its widgets is still alive when the translator is
        // taken away on the next line.
        screen.reset();
        setAppTranslator(nullptr);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Shows a new screen at a fixed size and waits until its window is active. The new screen is
    // built before the assignment destroys an old one, so a test that opens twice resets the
    // pointer first. A failed ASSERT here ends only this helper, not the calling test.
    void open() {
        screen = std::make_unique<SalesInvoiceScreen>(*container);
        screen->resize(1366, 860);
        screen->show();
        // Qt gives keyboard focus to widgets of the active window. Without this wait, focus would
        // not really move between fields, and the tests about leaving a field would check nothing.
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    // Finds a widget of the screen by object name and type. A miss is recorded under that name but
    // does not stop the test: the null pointer still goes to the caller.
    template <typename W>
    W* child(const char* name) {
        W* w = screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Reads the text the bar holds, whether or not the bar is in sight at that moment.
    QString message() { return child<SnackBar>("invoiceSnackBar")->text(); }
    // Sends the key to the focused widget, so that a field sees it before the screen does, as with
    // a real keyboard. The screen itself gets it when nothing has focus.
    void key(Qt::Key k) {
        QWidget* focused = screen->focusWidget();
        QTest::keyClick(focused ? focused : screen.get(), k);
    }
    // Sends each character as the text of a key event with no key code, so Arabic letters and
    // digits take the same path as Latin ones. Nothing is cleared: the text goes in at the cursor
    // or replaces the selection, so callers clear or select first when the old value must go.
    static void typeInto(QWidget* field, const QString& text) {
        field->setFocus();
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    // Replaces the whole text and presses Enter. clear() also works on a read-only field, while
    // typing does not, so there Enter arrives with an empty text.
    static void submit(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->clear();
        typeInto(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Some cells are the line edit itself, others a container with buttons around it, hence the
    // two lookups. The cell must exist, as it is used without a check. Asking again after an edit
    // also works if the table has put a new widget into the cell.
    QLineEdit* lineField(int row, int column, const char* name) {
        auto* table = child<QTableWidget>("invoiceLines");
        QWidget* cell = table->cellWidget(row, column);
        if (auto* field = qobject_cast<QLineEdit*>(cell)) return field;
        return cell->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Polls the top-level widgets for up to three seconds for a visible dialog of the type. This
    // relies on the click or key that asks for the dialog returning while it is open. After a
    // timeout the result is null, so callers assert on it. With two of a type visible the last
    // listed would win, so tests close one before opening the next.
    template <typename D>
    static D* openDialog() {
        D* found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = dynamic_cast<D*>(w); d && d->isVisible()) found = d;
            }
            return found != nullptr;
        }, 3000));
        return found;
    }
    // Picks an entry as a user would. setCurrentIndex() does not emit activated(), which Qt keeps
    // for choices made by the user, so the signal is sent by hand; a handler connected to it would
    // otherwise never run.
    void choose(const char* combo, const QString& text) {
        auto* box = child<QComboBox>(combo);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << combo;
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }

    std::shared_ptr<test::FakePrintingService> printing =
        std::make_shared<test::FakePrintingService>();
    // Null until open() and after a reset; child(), key() and message() may be called only in
    // between.
    std::unique_ptr<SalesInvoiceScreen> screen;
};

// The columns used here hold for the other tests too: 2 is the quantity, 3 the price and 4 the
// discount. The first half runs with the right to change prices, the second as a user without it.
TEST_F(SalesInvoiceScreenTest, LineFieldsTakeEffectOnEnterAndPriceNeedsThePermission) {
    open();
    sales().addProduct(tea);
    // Kept to show at the end of the first half that the edits changed this line in place and did
    // not put a new one in its stead.
    const QString lineId = draft().items[0].id;
    ASSERT_FALSE(child<QWidget>("invoiceLines")->isHidden());

    submit(lineField(0, 2, "lineQuantity"), u"3"_s);
    EXPECT_EQ(draft().items[0].quantity, 3);
    // Typed but not submitted: nothing changes.
    typeInto(lineField(0, 2, "lineQuantity"), u"9"_s);
    EXPECT_EQ(draft().items[0].quantity, 3);
    submit(lineField(0, 2, "lineQuantity"), u"two"_s);
    EXPECT_EQ(draft().items[0].quantity, 3);
    // The step counts from the stored 3 and not from the refused text "two", which gives 4.
    QTest::mouseClick(child<QTableWidget>("invoiceLines")->cellWidget(0, 2)->findChild<QToolButton*>(
                          u"linePlus"_s),
                      Qt::LeftButton);
    EXPECT_EQ(draft().items[0].quantity, 4);

    submit(lineField(0, 3, "linePrice"), u"2000.4"_s);
    EXPECT_DOUBLE_EQ(draft().items[0].unitPrice, 2000.4);
    EXPECT_EQ(lineField(0, 3, "linePrice")->text(), u"2000"_s);  // shown whole
    // A discount above the line's value is capped at it; the line never goes negative.
    submit(lineField(0, 4, "lineDiscount"), u"999999"_s);
    // The line is worth 4 * 2000.4 = 8001.6, so 999999 comes down to 8001.6 and the total to
    // exactly 0. The cap uses the stored price, not the rounded 2000 in the field.
    EXPECT_DOUBLE_EQ(draft().items[0].discount, 4 * 2000.4);
    EXPECT_DOUBLE_EQ(draft().items[0].total(), 0);
    EXPECT_EQ(draft().items[0].id, lineId);

    // A cashier without the permission sees the amounts but cannot change them.
    screen.reset();
    // The user changes while no screen exists, so the one opened below is built with the new
    // user's permissions.
    signInAs("mansour.pos");
    sales().addProduct(coffee);
    open();
    // Takes the last line, where the coffee was added, so the test does not depend on whether the
    // tea line outlived the change of user.
    const int row = static_cast<int>(draft().items.size()) - 1;
    QLineEdit* price = lineField(row, 3, "linePrice");
    EXPECT_TRUE(price->isReadOnly());
    const double before = draft().items[row].unitPrice;
    // The field is emptied by submit() but takes no typing, so this also shows that Enter on an
    // empty read-only price does not store 0.
    submit(price, u"1"_s);
    submit(lineField(row, 4, "lineDiscount"), u"100"_s);
    EXPECT_DOUBLE_EQ(draft().items[row].unitPrice, before);
    EXPECT_DOUBLE_EQ(draft().items[row].discount, 0);
    submit(lineField(row, 2, "lineQuantity"), u"2"_s);
    EXPECT_EQ(draft().items[row].quantity, 2);
}

// Walks one draft through the keys in an order where each refusal has a single cause: first no
// lines, then no open shift, then a shift but no lines, and last a sale that goes through.
TEST_F(SalesInvoiceScreenTest, FunctionKeysSaveHoldAndStartANewInvoice) {
    open();
    child<QLineEdit>("invoiceNote")->setFocus();

    key(Qt::Key_F2);
    auto* picker = openDialog<ProductPickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->reject();
    QTest::qWait(20);
    // The picker had taken the activation, so the screen must win it back before more keys are
    // sent.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    EXPECT_TRUE(draft().items.isEmpty());

    child<QLineEdit>("invoiceNote")->setFocus();
    key(Qt::Key_F8);
    EXPECT_EQ(message(), u"لا يمكن تعليق فاتورة فارغة."_s);
    sales().addProduct(tea);
    key(Qt::Key_F4);
    // With a line but no open shift, F4 is refused for the shift, and the line stays in the draft.
    EXPECT_EQ(message(), u"يجب فتح فترة عمل قبل إتمام أي عملية بيع."_s);
    EXPECT_EQ(draft().items.size(), 1);

    // Esc drops the lines without holding them.
    key(Qt::Key_Escape);
    EXPECT_TRUE(draft().items.isEmpty());
    EXPECT_TRUE(sales().storedSales().isEmpty());

    openShift();
    key(Qt::Key_F4);
    // The shift is open now, so the same key gets as far as the check for an empty invoice.
    EXPECT_EQ(message(), u"الفاتورة فارغة، أضف صنفًا واحدًا على الأقل."_s);

    sales().addProduct(tea);
    key(Qt::Key_F8);
    EXPECT_EQ(message(), u"تم تعليق الفاتورة كمسودة ويمكن استكمالها لاحقًا."_s);
    ASSERT_EQ(sales().storedSales().size(), 1);
    EXPECT_TRUE(sales().storedSales()[0].isDraft);

    sales().addProduct(coffee);
    key(Qt::Key_F4);
    EXPECT_EQ(message(), u"تم حفظ الفاتورة بنجاح."_s);
    ASSERT_EQ(sales().storedSales().size(), 2);
    // The newest sale comes first: index 0 is the coffee sale and the held draft has moved to
    // index 1. Other tests rely on this order when they read storedSales()[0].
    EXPECT_FALSE(sales().storedSales()[0].isDraft);
    EXPECT_EQ(stockOf(coffee.id), 2);
    EXPECT_TRUE(printing->jobs().isEmpty());  // automatic printing is off
}

// Esc pressed to close an open drop-down closes it and nothing else: the filled invoice stays.
// With nothing open, Esc still starts a new invoice.
TEST_F(SalesInvoiceScreenTest, EscClosesAnOpenDropDownAndKeepsTheInvoice) {
    open();
    sales().addProduct(tea);
    sales().setCustomer(ali);
    for (const char* name : {"invoicePayment", "invoiceCustomer", "invoiceType"}) {
        SCOPED_TRACE(name);
        auto* box = child<QComboBox>(name);
        // Kept because Esc must also leave the choice alone and not take the entry highlighted in
        // the list.
        const int shown = box->currentIndex();
        box->setFocus();
        box->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        // As a keyboard sends it: to the window of the open list.
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        // Had the key gone on to the screen, a new invoice would have dropped the tea line and the
        // customer. These checks show that it stopped at the list.
        EXPECT_EQ(draft().items.size(), 1);
        EXPECT_EQ(draft().customerId, ali.id);
        EXPECT_EQ(box->currentIndex(), shown);
    }
    // From a line's field too, through the table around it.
    lineField(0, 2, "lineQuantity")->setFocus();
    key(Qt::Key_Escape);
    EXPECT_TRUE(draft().items.isEmpty());
}

TEST_F(SalesInvoiceScreenTest, ACreditSaleNeedsARealCustomerAndShowsTheDueDate) {
    Customer indebted = test::saleCustomer(u"customer-7"_s, u"سلمى"_s);
    // An earlier debt, which has to raise the warning once this customer is chosen and has to be
    // added to by the credit sale.
    indebted.balance = 5000;
    customers().addCustomer(indebted);
    openShift();
    open();
    sales().addProduct(tea);
    EXPECT_TRUE(child<QWidget>("invoiceCreditRow")->isHidden());

    choose("invoicePayment", u"آجل"_s);
    EXPECT_EQ(draft().paymentMethodId, u"credit"_s);
    ASSERT_TRUE(draft().dueDate.has_value());
    EXPECT_FALSE(child<QWidget>("invoiceCreditRow")->isHidden());
    // The C locale gives Latin digits whatever the language of the interface, so the expected text
    // has the form 2030/01/31.
    const QString due =
        QLocale::c().toString(toQDateTime(*draft().dueDate).date(), u"yyyy/MM/dd"_s);
    EXPECT_EQ(child<QPushButton>("invoiceDueDate")->text(), u"الاستحقاق "_s + due);

    child<QPushButton>("invoiceSave")->click();
    // The invoice still carries the customer it started with, who does not count as a real one for
    // a debt, so nothing is stored.
    EXPECT_EQ(message(), u"اختر عميلًا حقيقيًا قبل حفظ فاتورة الدين."_s);
    EXPECT_TRUE(sales().storedSales().isEmpty());

    choose("invoiceCustomer", indebted.name);
    EXPECT_EQ(draft().customerId, indebted.id);
    EXPECT_FALSE(child<QLabel>("invoiceDebtWarning")->isHidden());
    EXPECT_TRUE(child<QLabel>("invoiceDebtWarning")->text().startsWith(
        u"تنبيه: العميل لديه دين سابق "_s));

    child<QPushButton>("invoiceSave")->click();
    EXPECT_EQ(message(), u"تم حفظ الفاتورة بنجاح."_s);
    ASSERT_EQ(sales().storedSales().size(), 1);
    // Nothing was paid, so the whole sale is added to the old debt: 5000 + 2500 = 7500 with tea at
    // 2500.
    EXPECT_DOUBLE_EQ(balanceOf(indebted.id), 5000 + tea.price);

    // Another method takes the due date and its row away.
    choose("invoicePayment", u"نقدي"_s);
    EXPECT_FALSE(draft().dueDate.has_value());
    EXPECT_TRUE(child<QWidget>("invoiceCreditRow")->isHidden());
}

// Opens the picker twice, once to cancel after choosing another day and once to accept the same
// choice, so the only difference between the two runs is the button.
TEST_F(SalesInvoiceScreenTest, TheDueDateIsPickedWithinItsRangeAndACancelChangesNothing) {
    customers().addCustomer(test::saleCustomer(u"customer-7"_s, u"سلمى"_s));
    open();
    choose("invoicePayment", u"آجل"_s);
    const std::optional<TimePoint> filled = draft().dueDate;
    ASSERT_TRUE(filled.has_value());
    // Today is read from the platform's clock, which the test shares with the program, and not
    // from the system date.
    const QDate today = toQDateTime(platform().clock->now()).date();
    EXPECT_EQ(toQDateTime(*filled).date(), today.addDays(30));

    // Clicks the button and waits until the picker is on show. It is looked up as a child of the
    // screen, by name, and being visible is part of the condition because a closed one could still
    // exist for a moment.
    const auto pickerAfterClick = [&] {
        child<QPushButton>("invoiceDueDate")->click();
        QDialog* picker = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            picker = screen->findChild<QDialog*>(u"invoiceDueDatePicker"_s);
            return picker && picker->isVisible();
        }, 3000));
        return picker;
    };
    QDialog* picker = pickerAfterClick();
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>();
    // In Arabic, with the days and the year in Latin digits.
    EXPECT_EQ(calendar->locale().language(), QLocale::Arabic);
    EXPECT_EQ(calendar->locale().toString(25), u"25"_s);
    EXPECT_EQ(calendar->selectedDate(), today.addDays(30));
    // The range runs from yesterday to 1825 days ahead, which is 5 * 365. The default of 30 days
    // and the 7 chosen below both lie inside it.
    EXPECT_EQ(calendar->minimumDate(), today.addDays(-1));
    EXPECT_EQ(calendar->maximumDate(), today.addDays(1825));
    calendar->setSelectedDate(today.addDays(7));
    picker->reject();
    // Lets the event loop run, so that a late change to the draft would show up in the check below
    // and a deletion left to the loop is done before the next picker is looked up by the same
    // name.
    QTest::qWait(20);
    EXPECT_EQ(draft().dueDate, filled);

    picker = pickerAfterClick();
    ASSERT_NE(picker, nullptr);
    picker->findChild<QCalendarWidget*>()->setSelectedDate(today.addDays(7));
    picker->accept();
    // The draft changes some time after accept(), so the test waits for a value other than the
    // first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return draft().dueDate != filled; }, 3000));
    EXPECT_EQ(toQDateTime(*draft().dueDate).date(), today.addDays(7));
    EXPECT_EQ(child<QPushButton>("invoiceDueDate")->text(),
              u"الاستحقاق "_s + QLocale::c().toString(today.addDays(7), u"yyyy/MM/dd"_s));
}

TEST_F(SalesInvoiceScreenTest, AutomaticPrintingFollowsAPlainSave) {
    // Copies the current settings and changes one field, which keeps the printer that SetUp saved.
    ASSERT_TRUE(container->read(printerSettingsProvider)
                    .save(container->read(printerSettingsProvider).state().copyWith(
                        {.autoPrint = true})));
    openShift();
    open();
    sales().addProduct(tea);
    child<QPushButton>("invoiceSave")->click();
    EXPECT_EQ(message(), u"تم حفظ الفاتورة بنجاح."_s);
    // The success message is there as soon as the click returns, but the job reaches the printer
    // later, hence the wait of up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return printing->jobs().size() == 1; }, 5000));
    EXPECT_TRUE(printing->jobs()[0].jobName.endsWith(u"-invoice"_s));
}

TEST_F(SalesInvoiceScreenTest, SaveAndPrintNeverReportsAFailedPrintAsSent) {
    openShift();
    open();
    sales().addProduct(tea);
    child<QWidget>("invoiceBarcode")->setFocus();
    key(Qt::Key_F6);
    // Unlike after a plain save, the message is awaited here, because it depends on what became of
    // the print job.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return message() == u"تم حفظ الفاتورة وإرسالها للطباعة."_s; }, 5000));
    ASSERT_EQ(printing->jobs().size(), 1);
    EXPECT_EQ(printing->jobs()[0].printerName, u"Counter"_s);

    // From here on the fake refuses jobs, while saving still works, so the second sale tells the
    // two results apart.
    printing->acceptJobs = false;
    sales().addProduct(coffee);
    key(Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return message() == u"تعذرت الطباعة الآن. تحقق من إعدادات الطابعة."_s; }, 5000));
    // A message of success that came late would replace the failure. The extra 100 ms give it time
    // to appear before the text is read again.
    QTest::qWait(100);
    EXPECT_EQ(message(), u"تعذرت الطباعة الآن. تحقق من إعدادات الطابعة."_s);
    // The print failed; the sale stays recorded.
    ASSERT_EQ(sales().storedSales().size(), 2);
    EXPECT_EQ(sales().storedSales()[0].items[0].productId, coffee.id);
}

TEST_F(SalesInvoiceScreenTest, TaxAndPaidTakeEffectWhenSubmittedOrLeft) {
    open();
    sales().addProduct(tea);
    auto* paid = child<QLineEdit>("invoicePaid");
    // Passed through untouched: the paid amount still follows the total.
    paid->setFocus();
    child<QLineEdit>("invoiceBarcode")->setFocus();
    // Only a typed value makes the amount manual. Had passing through set this flag, the amount
    // would stay fixed when lines are added later.
    EXPECT_FALSE(draft().isPaidAmountManual);
    sales().updateNote(u"x"_s);  // any rebuild shows the stored value
    EXPECT_EQ(paid->text(), u"2500"_s);

    // Text that is no number is stored as a paid amount of 0, set by hand, and the field shows 0
    // as empty.
    submit(paid, u"abc"_s);
    EXPECT_TRUE(draft().isPaidAmountManual);
    EXPECT_DOUBLE_EQ(draft().paidAmount, 0);
    EXPECT_EQ(paid->text(), QString());
    submit(child<QLineEdit>("invoiceTax"), u"500"_s);
    EXPECT_DOUBLE_EQ(draft().tax, 500);
    // The paid amount is now a fixed 0 and no longer follows the total, so after the tax is added
    // the whole total remains to be paid.
    EXPECT_EQ(child<QLabel>("footerRemaining")->text(), child<QLabel>("footerTotal")->text());

    // Typed and left with Tab: taken, like Enter; text that is no number counts as 0.
    paid->setFocus();
    paid->clear();
    typeInto(paid, u"1000"_s);
    QTest::keyClick(paid, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(draft().paidAmount, 1000);
    EXPECT_EQ(child<QLabel>("footerPaid")->text(), StoreMoney(*container).format(1000));
    auto* tax = child<QLineEdit>("invoiceTax");
    tax->setFocus();
    tax->clear();
    typeInto(tax, u"x"_s);
    // Leaves the tax field by giving the focus to another one, with neither Tab nor Enter, as a
    // click elsewhere would.
    child<QLineEdit>("invoiceNote")->setFocus();
    EXPECT_DOUBLE_EQ(draft().tax, 0);
    EXPECT_EQ(tax->text(), QString());
}

// Typed into a field, then the field is left or the invoice saved without Enter: the footer
// and the stored sale carry what the field shows.
TEST_F(SalesInvoiceScreenTest, ATypedValueIsTakenWhenItsFieldIsLeftAndBeforeASave) {
    // The ways to finish with a field. Only tab checks the draft before the save; the others go
    // straight to saving or holding.
    enum class Leave { tab, clickSave, keyF4, keyF8 };
    struct Case {
        const char* name;
        const char* field;  // a line's field (column) or a header field
        int column;         // -1 for a header field
        QString text;
        Leave leave;
        // Takes a Sale because the draft and a stored sale are both of that type, so one check can
        // serve before and after the save.
        std::function<void(const Sale&)> check;
    };
    const Case cases[] = {
        {"discount, Tab, save", "lineDiscount", 4, u"50"_s, Leave::tab,
         [](const Sale& s) {
             EXPECT_DOUBLE_EQ(s.items[0].discount, 50);
             // One tea at 2500 less a discount of 50.
             EXPECT_DOUBLE_EQ(s.total, 2450);
         }},
        {"discount, a click on save", "lineDiscount", 4, u"٥٠"_s, Leave::clickSave,
         [](const Sale& s) { EXPECT_DOUBLE_EQ(s.items[0].discount, 50); }},
        {"price, F4", "linePrice", 3, u"2000"_s, Leave::keyF4,
         [](const Sale& s) { EXPECT_DOUBLE_EQ(s.total, 2000); }},
        {"quantity, F4", "lineQuantity", 2, u"3"_s, Leave::keyF4,
         [](const Sale& s) { EXPECT_EQ(s.items[0].quantity, 3); }},
        {"received, a click on save", "invoicePaid", -1, u"1000"_s, Leave::clickSave,
         [](const Sale& s) {
             EXPECT_DOUBLE_EQ(s.paidAmount, 1000);
             EXPECT_TRUE(s.isPaidAmountManual);
         }},
        {"received, F8 holds it", "invoicePaid", -1, u"700"_s, Leave::keyF8,
         [](const Sale& s) {
             EXPECT_TRUE(s.isDraft);
             EXPECT_DOUBLE_EQ(s.paidAmount, 700);
         }},
        {"note, F4", "invoiceNote", -1, u"بدون سكر"_s, Leave::keyF4,
         [](const Sale& s) { EXPECT_EQ(s.note, u"بدون سكر"_s); }},
    };
    openShift();
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh draft with one tea, so nothing typed in the case before
        // can carry over.
        sales().startNewInvoice();
        sales().addProduct(tea);
        QLineEdit* field =
            c.column < 0 ? child<QLineEdit>(c.field) : lineField(0, c.column, c.field);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // Selecting first makes the typed text replace the old value. Otherwise a 3 typed behind
        // the quantity 1 would read 13.
        field->selectAll();
        typeInto(field, c.text);
        // Sales pile up from case to case, so each one is checked to add exactly one to the count
        // found here.
        const qsizetype before = sales().storedSales().size();
        switch (c.leave) {
            case Leave::tab:
                QTest::keyClick(field, Qt::Key_Tab);
                EXPECT_FALSE(field->hasFocus());
                // The footer follows at once, before any save.
                EXPECT_EQ(child<QLabel>("footerTotal")->text(),
                          StoreMoney(*container).format(draft().total));
                c.check(draft());
                QTest::mouseClick(child<QPushButton>("invoiceSave"), Qt::LeftButton);
                break;
            case Leave::clickSave:
                // A real mouse press, unlike click(), can take the focus out of the field on its
                // way to the button.
                QTest::mouseClick(child<QPushButton>("invoiceSave"), Qt::LeftButton);
                break;
            // The focus stays in the field when a function key is pressed, so no leaving of the
            // field applies the text; the save has to do it.
            case Leave::keyF4: QTest::keyClick(field, Qt::Key_F4); break;
            case Leave::keyF8: QTest::keyClick(field, Qt::Key_F8); break;
        }
        ASSERT_EQ(sales().storedSales().size(), before + 1) << message().toStdString();
        c.check(sales().storedSales()[0]);
    }
}

// A save, a save and print or a hold with the focus still in a line's field applies it first:
// a refused figure stops it, is said and gives way to what the line holds; a quantity beyond
// stock is held by the line and refused by the save. In a store whose one branch came from the
// server.
TEST_F(SalesInvoiceScreenTest, ARefusedLineFigureStopsTheSaveAndSaysWhy) {
    // The actions that record an invoice. Each must first apply the field that still has the
    // focus.
    enum class Act { clickSave, keyF4, keyF6, keyF8 };
    // Shared by the three rows with a bad quantity: 0 and letters get the same answer, whichever
    // action was used.
    const QString notAQuantity = u"أدخل كمية صحيحة أكبر من صفر."_s;
    const struct {
        const char* name;
        const char* field;
        int column;
        QString typed;
        Act act;
        QString said;   // empty: recorded
        QString shown;  // what the field shows afterwards
    } cases[] = {
        {"quantity 0, F4", "lineQuantity", 2, u"0"_s, Act::keyF4, notAQuantity, u"2"_s},
        {"quantity 0, a click on save", "lineQuantity", 2, u"0"_s, Act::clickSave, notAQuantity,
         u"2"_s},
        {"quantity in letters, F8", "lineQuantity", 2, u"ab"_s, Act::keyF8, notAQuantity, u"2"_s},
        {"price in letters, F6", "linePrice", 3, u"abc"_s, Act::keyF6, u"أدخل سعرًا صحيحًا"_s,
         u"2500"_s},
        {"discount below 0, a click on save", "lineDiscount", 4, u"-5"_s, Act::clickSave,
         u"أدخل قيمة صحيحة"_s, u"0"_s},
        {"quantity beyond stock, F4", "lineQuantity", 2, u"50"_s, Act::keyF4,
         u"الرصيد الحالي لا يكفي لبيع «شاي». عدّل الكمية أو الرصيد، أو فعّل البيع بالسالب."_s,
         u"50"_s},
        {"quantity 3, a click on save", "lineQuantity", 2, u"٣"_s, Act::clickSave, QString(),
         QString()},
    };
    test::listServerBranch(*container);
    // The stock belongs to branch-1 because the sale has to be recorded there. With 10 in stock a
    // quantity of 3 passes and 50 does not. Only the last case sells anything, so the rows before
    // it all meet the full 10.
    inventory().setStock(u"branch-1"_s, tea.id, 10);
    openShift();
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sales().startNewInvoice();
        sales().addProduct(tea);
        // Starts from 2 and not from the 1 of a new line, so a field that shows 2 again has
        // clearly gone back to the stored value.
        sales().updateQuantity(draft().items[0].id, 2);
        const qsizetype before = sales().storedSales().size();
        QLineEdit* field = lineField(0, c.column, c.field);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        typeInto(field, c.typed);
        switch (c.act) {
            case Act::clickSave:
                QTest::mouseClick(child<QPushButton>("invoiceSave"), Qt::LeftButton);
                break;
            case Act::keyF4: QTest::keyClick(field, Qt::Key_F4); break;
            case Act::keyF6: QTest::keyClick(field, Qt::Key_F6); break;
            case Act::keyF8: QTest::keyClick(field, Qt::Key_F8); break;
        }
        if (c.said.isEmpty()) {
            ASSERT_EQ(sales().storedSales().size(), before + 1) << message().toStdString();
            // The recorded row typed an Arabic 3, which has to arrive as the number 3 in the
            // newest sale.
            const Sale sale = sales().storedSales()[0];
            EXPECT_EQ(sale.branchId, u"branch-1"_s);
            EXPECT_EQ(sale.items[0].quantity, 3);
            continue;
        }
        EXPECT_EQ(message(), c.said);
        EXPECT_EQ(sales().storedSales().size(), before);
        // The field is fetched again, so the text read is that of the widget now in the cell.
        EXPECT_EQ(lineField(0, c.column, c.field)->text(), c.shown);
        // In the row with 50 the line accepts the figure and the stock check refuses it at the
        // save, so the draft keeps 50. In the other refused rows it is still the 2 set before.
        EXPECT_EQ(draft().items[0].quantity, c.shown == u"50"_s ? 50 : 2);
        // Holds for every refused row: neither "abc" as a price nor -5 as a discount may reach the
        // draft, not even as 0.
        EXPECT_DOUBLE_EQ(draft().items[0].unitPrice, 2500);
        EXPECT_DOUBLE_EQ(draft().items[0].discount, 0);
    }
}

// Left with text that is not taken, a line's field shows the stored value again.
TEST_F(SalesInvoiceScreenTest, ALineFieldLeftWithTextThatIsNotTakenShowsWhatIsStored) {
    open();
    sales().addProduct(tea);
    QLineEdit* quantity = lineField(0, 2, "lineQuantity");
    quantity->setFocus();
    quantity->selectAll();
    typeInto(quantity, u"two"_s);
    QTest::keyClick(quantity, Qt::Key_Tab);
    EXPECT_EQ(draft().items[0].quantity, 1);
    EXPECT_EQ(lineField(0, 2, "lineQuantity")->text(), u"1"_s);

    // A discount above the line's value is capped; the field shows the cap, the same again too.
    for (int round = 0; round < 2; ++round) {
        // In the second round the stored discount is already 2500 and the cap leaves it there. The
        // field must still go from 99999 back to 2500, although no change in the stored value
        // prompts it.
        QLineEdit* discount = lineField(0, 4, "lineDiscount");
        discount->setFocus();
        discount->selectAll();
        typeInto(discount, u"99999"_s);
        QTest::keyClick(discount, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(draft().items[0].discount, 2500);
        EXPECT_EQ(lineField(0, 4, "lineDiscount")->text(), u"2500"_s);
    }
}

TEST_F(SalesInvoiceScreenTest, QuickCustomerIsAddedAndSetOnTheInvoice) {
    open();
    QTest::mouseClick(child<QToolButton>("invoiceQuickCustomer"), Qt::LeftButton);
    auto* dialog = openDialog<QuickCustomerDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* save = dialog->findChild<QPushButton*>(u"quickCustomerSave"_s);
    // The name is still empty, so the dialog must stay open and show the error beside the field.
    save->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(u"quickCustomerNameError"_s)->text(),
              u"اسم العميل مطلوب"_s);
    typeInto(dialog->findChild<QLineEdit*>(u"quickCustomerName"_s), u" سعيد "_s);
    save->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return message() == u"تمت إضافة العميل وربطه بالفاتورة الحالية."_s; }, 3000));
    const Customer& added = customers().state().customers.last();
    // The name was typed with a space on either side and is stored without them; the phone, left
    // empty, is stored as "-".
    EXPECT_EQ(added.name, u"سعيد"_s);
    EXPECT_EQ(added.phone, u"-"_s);
    EXPECT_TRUE(added.id.startsWith(u"customer-"_s));
    EXPECT_EQ(draft().customerId, added.id);
    EXPECT_EQ(child<QComboBox>("invoiceCustomer")->currentText(), u"سعيد"_s);
}

TEST_F(SalesInvoiceScreenTest, AnUnknownBarcodeOpensTheQuickProductDialogWithTheCode) {
    open();
    auto* barcode = child<QLineEdit>("invoiceBarcode");
    submit(barcode, u" 99887766 "_s);
    auto* dialog = openDialog<QuickProductDialog>();
    ASSERT_NE(dialog, nullptr);
    // The spaces around the scanned code are gone in the dialog, while the barcode field itself
    // keeps them, as checked after the cancel.
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"quickProductBarcode"_s)->text(), u"99887766"_s);
    dialog->findChild<QPushButton*>(u"quickProductCancel"_s)->click();
    QTest::qWait(50);
    EXPECT_TRUE(draft().items.isEmpty());
    // Cancelling leaves the code in place, so Enter alone is enough to ask for the dialog again.
    EXPECT_EQ(barcode->text(), u" 99887766 "_s);

    QTest::keyClick(barcode, Qt::Key_Return);
    dialog = openDialog<QuickProductDialog>();
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductName"_s), u"عصير"_s);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductPrice"_s), u"0"_s);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductCost"_s), u"0"_s);
    auto* add = dialog->findChild<QPushButton*>(u"quickProductAdd"_s);
    add->click();
    // A price of 0 is refused while a cost of 0 is accepted, so only the price shows an error and
    // only the price is corrected below.
    EXPECT_EQ(dialog->findChild<QLabel*>(u"quickProductPriceError"_s)->text(),
              u"سعر البيع غير صالح"_s);
    EXPECT_TRUE(dialog->findChild<QLabel*>(u"quickProductCostError"_s)->isHidden());
    auto* price = dialog->findChild<QLineEdit*>(u"quickProductPrice"_s);
    price->clear();
    typeInto(price, u"1500"_s);
    add->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return draft().items.size() == 1; }, 3000));
    EXPECT_EQ(draft().items[0].productName, u"عصير"_s);
    // The field is emptied once the product is on the invoice, ready for the next scan.
    EXPECT_TRUE(barcode->text().isEmpty());
    const std::optional<Product> stored = catalog().findByBarcode(u"99887766"_s);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->categoryId, u"all"_s);
    EXPECT_DOUBLE_EQ(stored->price, 1500);

    // A name typed into the field is not looked up.
    submit(barcode, tea.nameAr);
    dialog = openDialog<QuickProductDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    QTest::qWait(50);
    // Tea exists in the catalog under the name just typed, so a lookup by name would have added a
    // second line here.
    EXPECT_EQ(draft().items.size(), 1);
}

TEST_F(SalesInvoiceScreenTest, ArabicIndicAndPersianDigitsAreReadInCodesAndAmounts) {
    Product juice = test::catalogProduct(u"p-juice"_s, u"عصير"_s, 1500, 5);
    // Stored in Latin digits. The two scans below spell the same code in Arabic-Indic and in
    // Persian digits, which are different characters, and both have to find it.
    juice.barcode = u"123456"_s;
    catalog().createProduct(juice, u"branch-main"_s);
    open();
    submit(child<QLineEdit>("invoiceBarcode"), u"١٢٣٤٥٦"_s);
    ASSERT_EQ(draft().items.size(), 1);
    EXPECT_EQ(draft().items[0].productId, juice.id);
    submit(child<QLineEdit>("invoiceBarcode"), u"۱۲۳۴۵۶"_s);
    // The second scan finds the same product and raises the quantity of its line to 2.
    EXPECT_EQ(draft().items[0].quantity, 2);

    submit(child<QLineEdit>("invoiceTax"), u"٥٠٠"_s);
    EXPECT_DOUBLE_EQ(draft().tax, 500);
    // Paid in Arabic digits is what the customer paid, not nothing.
    submit(child<QLineEdit>("invoicePaid"), u"٢٠٠٠"_s);
    EXPECT_DOUBLE_EQ(draft().paidAmount, 2000);
    submit(lineField(0, 3, "linePrice"), u"١٧٥٠"_s);
    EXPECT_DOUBLE_EQ(draft().items[0].unitPrice, 1750);
    submit(lineField(0, 2, "lineQuantity"), u"٣"_s);
    EXPECT_EQ(draft().items[0].quantity, 3);

    // A quick product's code typed in Arabic digits is stored so that a scanner finds it.
    submit(child<QLineEdit>("invoiceBarcode"), u"٧٧٧٨"_s);
    auto* dialog = openDialog<QuickProductDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"quickProductBarcode"_s)->text(), u"7778"_s);
    auto* barcode = dialog->findChild<QLineEdit*>(u"quickProductBarcode"_s);
    // Replaces the code that the barcode field had already converted, so what is tested now is the
    // conversion done by the dialog itself: it must store 8889.
    barcode->setText(u"٨٨٨٩"_s);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductName"_s), u"كعك"_s);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductPrice"_s), u"٢٥٠"_s);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductCost"_s), u"١٠٠"_s);
    dialog->findChild<QPushButton*>(u"quickProductAdd"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return draft().items.size() == 2; }, 3000));
    const std::optional<Product> made = catalog().findByBarcode(u"8889"_s);
    ASSERT_TRUE(made.has_value());
    EXPECT_DOUBLE_EQ(made->price, 250);
}

TEST_F(SalesInvoiceScreenTest, ARefusedOrFailedSaveSaysWhatHappened) {
    openShift();
    open();
    sales().addProduct(coffee);
    submit(lineField(0, 2, "lineQuantity"), u"3"_s);
    // The stock is lowered after the quantity of 3 is on the line, so it is the save that finds 2
    // to be too few.
    inventory().setStock(u"branch-main"_s, coffee.id, 2);
    child<QPushButton>("invoiceSave")->click();
    EXPECT_EQ(message(),
              u"الرصيد الحالي لا يكفي لبيع «قهوة». عدّل الكمية أو الرصيد، أو فعّل البيع بالسالب."_s);
    EXPECT_TRUE(sales().storedSales().isEmpty());

    // With 3 in stock the sale passes the stock check, and the trigger below becomes the only
    // reason for it to fail.
    inventory().setStock(u"branch-main"_s, coffee.id, 3);
    // The trigger aborts each insert into the sales table, which makes the database fail at the
    // moment of writing while reads go on working.
    execInStore(
        u"CREATE TRIGGER refuse_sale BEFORE INSERT ON sales "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"_s);
    child<QPushButton>("invoiceSave")->click();
    EXPECT_EQ(message(), u"تعذر حفظ البيع ولم يُسجَّل منه شيء. حاول مرة أخرى."_s);
    EXPECT_TRUE(sales().storedSales().isEmpty());
    // The line stays in the draft after the failure, so the cashier can try again without entering
    // it anew.
    EXPECT_EQ(draft().items.size(), 1);
}

TEST_F(SalesInvoiceScreenTest, StoredAmountsShowAtTheCurrencysDecimalsAndSurviveAnUntouchedEnter) {
    struct Case {
        const char* currency;
        QString price;
        QString tax;
    };
    // The same amounts, 2.5 and 0.25, are shown with two decimals for USD and with three for KWD.
    const Case cases[] = {{"USD", u"2.50"_s, u"0.25"_s}, {"KWD", u"2.500"_s, u"0.250"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        // The old screen goes before the currency changes, so every field of the next one is
        // filled under the new currency.
        screen.reset();
        useCurrency(c.currency);
        sales().startNewInvoice();
        Product cheap = tea;
        cheap.price = 2.5;
        sales().addProduct(cheap);
        sales().updateTax(0.25);
        open();
        QLineEdit* price = lineField(0, 3, "linePrice");
        EXPECT_EQ(price->text(), c.price);
        EXPECT_EQ(child<QLineEdit>("invoiceTax")->text(), c.tax);
        price->setFocus();
        // Enter reads the shown text back into the draft. A price shown without decimals would be
        // stored as a whole number here, and 2.5 would be lost although nobody typed anything.
        QTest::keyClick(price, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(draft().items[0].unitPrice, 2.5);
        QLineEdit* tax = child<QLineEdit>("invoiceTax");
        tax->setFocus();
        QTest::keyClick(tax, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(draft().tax, 0.25);
    }
}

TEST_F(SalesInvoiceScreenTest, TheRemainderAndTheDebtWarningCompareAtTheCurrencysDecimals) {
    useCurrency("USD");
    Customer settled = test::saleCustomer(u"customer-8"_s, u"هدى"_s);
    settled.balance = 0.004;  // binary dust of an old sum, nothing in dollars and cents
    customers().addCustomer(settled);
    open();
    Product cheap = tea;
    cheap.price = 10.1;
    sales().addProduct(cheap);
    // Typing the paid amount fixes it. The tax added next then leaves 10.104 - 10.1 = 0.004 open;
    // an amount that followed the total would leave nothing to test.
    submit(child<QLineEdit>("invoicePaid"), u"10.1"_s);
    sales().updateTax(0.004);
    // 0.004 left is nothing left in dollars and cents: shown as zero, in green.
    auto* remaining = child<QLabel>("footerRemaining");
    // There is no discount, so its label supplies the text for zero in the store's own format.
    EXPECT_EQ(remaining->text(), child<QLabel>("footerDiscount")->text());
    EXPECT_EQ(remaining->property("tone").toString(), u"success"_s);
    choose("invoicePayment", u"آجل"_s);
    choose("invoiceCustomer", settled.name);
    // The stored balance of 0.004 is above zero but rounds to 0.00, so it must not count as an
    // earlier debt.
    EXPECT_TRUE(child<QLabel>("invoiceDebtWarning")->isHidden());
}

TEST_F(SalesInvoiceScreenTest, ScansAndEditsLeaveTheCustomerChoiceAsItWas) {
    for (int i = 0; i < 50; ++i) {
        customers().addCustomer(
            test::saleCustomer(u"customer-%1"_s.arg(100 + i), u"عميل %1"_s.arg(i)));
    }
    open();
    auto* choice = child<QComboBox>("invoiceCustomer");
    const int listed = choice->count();
    int refills = 0;
    // Clearing a combo box removes its rows, so counting this signal reveals a refill even when
    // the list ends up with as many entries as before.
    QObject::connect(choice->model(), &QAbstractItemModel::rowsRemoved, [&] { ++refills; });
    sales().addProduct(tea);
    sales().addProduct(coffee);
    submit(child<QLineEdit>("invoiceTax"), u"100"_s);
    EXPECT_EQ(refills, 0);
    EXPECT_EQ(choice->count(), listed);

    // A new customer is offered at once.
    customers().addCustomer(test::saleCustomer(u"customer-900"_s, u"زبون جديد"_s));
    // One entry more than before: the new customer was added, with no one listed twice.
    EXPECT_EQ(choice->count(), listed + 1);
    EXPECT_GE(choice->findText(u"زبون جديد"_s), 0);
}

TEST_F(SalesInvoiceScreenTest, SigningOutWhileTheDueDatePickerIsOpenTouchesNothingFreed) {
    customers().addCustomer(test::saleCustomer(u"customer-7"_s, u"سلمى"_s));
    open();
    choose("invoicePayment", u"آجل"_s);
    // Kept for comparison after the screen is gone; the draft outlives the screen.
    const std::optional<TimePoint> due = draft().dueDate;
    child<QPushButton>("invoiceDueDate")->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* picker = screen->findChild<QDialog*>(u"invoiceDueDatePicker"_s);
            return picker && picker->isVisible();
        },
        3000));
    // The screen goes with the picker still open, as a sign-out takes it away.
    screen.reset();
    // Runs the event loop without the screen, so that anything the picker left pending is carried
    // out now and would show itself if it still used the screen.
    QTest::qWait(50);
    EXPECT_EQ(draft().dueDate, due);
}

TEST_F(SalesInvoiceScreenTest, AQuickProductThatCouldNotBeStoredIsSaidAndNothingIsAdded) {
    open();
    // Makes each insert into the products table fail, so the dialog's input is valid and only the
    // storing goes wrong.
    execInStore(
        u"CREATE TRIGGER refuse_product BEFORE INSERT ON products "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"_s);
    child<QPushButton>("invoiceQuickProduct")->click();
    auto* dialog = openDialog<QuickProductDialog>();
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductName"_s), u"كعك"_s);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductBarcode"_s), u"4455"_s);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductPrice"_s), u"250"_s);
    typeInto(dialog->findChild<QLineEdit*>(u"quickProductCost"_s), u"100"_s);
    dialog->findChild<QPushButton*>(u"quickProductAdd"_s)->click();
    auto* failure = dialog->findChild<QLabel*>(u"quickProductFailure"_s);
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(failure->isHidden());
    EXPECT_EQ(failure->text(), u"تعذر حفظ المنتج. لم يُحفظ شيء، حاول مرة أخرى."_s);
    // The dialog stays open with what was typed, and neither the catalog nor the invoice has the
    // product.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(catalog().findByBarcode(u"4455"_s));
    EXPECT_TRUE(draft().items.isEmpty());
    dialog->reject();
}

// A message stays centred at the foot of the screen, in sight, when the window changes size while
// it shows.
TEST_F(SalesInvoiceScreenTest, TheMessageStaysCentredAtTheFootWhileTheWindowChangesSize) {
    const struct {
        QSize from;
        QSize to;
    } cases[] = {
        {{1280, 720}, {1100, 700}},
        {{1366, 768}, {1280, 720}},
        // Shown small, then enlarged.
        {{1000, 640}, {1366, 768}},
        {{1100, 600}, {1920, 1040}},
    };
    open();
    auto* bar = child<SnackBar>("invoiceSnackBar");
    for (const auto& c : cases) {
        // The starting widths differ from case to case, so the width alone names the case in a
        // failure.
        SCOPED_TRACE(c.from.width());
        screen->resize(c.from);
        QApplication::processEvents();
        // Holding an empty invoice is just a way to raise a message: it is refused at once and
        // stores nothing, so it can be repeated in each case.
        QTest::mouseClick(child<QPushButton>("invoiceHold"), Qt::LeftButton);
        ASSERT_EQ(message(), u"لا يمكن تعليق فاتورة فارغة."_s);
        screen->resize(c.to);
        QApplication::processEvents();
        // A minimum size or the window system could keep the window from taking the size asked
        // for, and the positions below would then be compared with the wrong width and height.
        ASSERT_EQ(screen->size(), c.to);
        ASSERT_TRUE(bar->isVisible());
        // center() rounds down, so twice the centre plus one is compared with the width, and 2
        // pixels are allowed. A bar 400 wide in a window of 1100 spans 350 to 749: its centre is
        // 549, and 2 * 549 + 1 = 1099 is 1 off.
        EXPECT_LE(std::abs(bar->geometry().center().x() * 2 + 1 - c.to.width()), 2) << bar->x();
        // At the foot, or above the controls at the foot that it stands clear of.
        EXPECT_LE(bar->geometry().bottom() + 1, c.to.height() - 24);
        // Catches a bar that is centred but wider than the window, or pushed above its top edge.
        EXPECT_TRUE(screen->rect().contains(bar->geometry()));
    }
}

}  // namespace
}  // namespace dovrel
