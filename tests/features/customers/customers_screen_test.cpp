/*
 * Checks the customers screen together with the form, number and summary functions beneath it. The
 * plain tests call those functions directly, with no store. The fixture signs in with the demo
 * session, so the seed customers are the data, and opens the real screen on the test's container.
 * Input goes in through widgets, dialogs or the screen's row actions; results are read back from
 * the table model, the labels, the snack bar and the customers controller. The helpers that read
 * the screen need open() first, and a saved dialog is followed by settle() before its result is
 * checked.
 */
#include "features/customers/presentation/customers_screen.h"

#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/domain/customer_form.h"
#include "features/customers/domain/customers_summary.h"
#include "features/customers/presentation/customer_dialog.h"
#include "features/customers/presentation/customers_table_delegate.h"
#include "features/customers/presentation/customers_table_model.h"
#include "features/customers/presentation/debt_payment_dialog.h"
#include "shared/widgets/form_field.h"
#include "shared/widgets/snack_bar.h"
#include "support/store_test.h"
#include "support/looked_at.h"
#include "support/switch_row_checks.h"
#include "support/widget_driving.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(CustomerForm, StartAndSave) {
    Customer edited;
    edited.id = u"customer-9"_s;
    edited.name = u"زبون"_s;
    edited.phone = u"0770"_s;
    edited.balance = 12.5;
    edited.branchId = u"branch-gone"_s;
    edited.lastTransactionAt = localTime(2026, 4, 1, 9);
    // The customer's branch is not among those offered, so the form falls back to the first one.
    // With 0 decimals the balance 12.5 is shown as "13".
    const CustomerForm start = customerFormFor(edited, {u"branch-a"_s, u"branch-b"_s}, 0);
    EXPECT_EQ(start.balance, u"13"_s);  // at the currency's decimals
    EXPECT_EQ(start.branchId, u"branch-a"_s);
    EXPECT_EQ(customerFormFor(edited, {}, 2).balance, u"12.50"_s);
    EXPECT_EQ(customerFormFor(std::nullopt, {}, 0).branchId, std::nullopt);

    // An untouched save keeps the id and last transaction and moves to the first branch.
    const QString newId = u"customer-"_s + QString::number(millisSinceEpoch(localTime(2026, 5, 1)));
    const auto saved = customerFromForm(start, edited, newId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, edited.id);
    EXPECT_EQ(saved->lastTransactionAt, edited.lastTransactionAt);
    EXPECT_EQ(saved->branchId, u"branch-a"_s);
    EXPECT_EQ(saved->whatsapp, u"0770"_s);  // the phone stands in for an empty number
    // The balance is taken from the form's text, so the rounding done on opening is saved too:
    // 12.5 becomes 13 although nobody touched the field.
    EXPECT_EQ(saved->balance, 13);

    CustomerForm fresh = customerFormFor(std::nullopt, {}, 0);
    // The blanks around the name must be gone after saving, while a phone of nothing but blanks
    // counts as missing and stops the save.
    fresh.name = u" جديد "_s;
    fresh.phone = u"   "_s;
    EXPECT_EQ(requiredFieldError(fresh.phone), u"الحقل مطلوب"_s);
    EXPECT_FALSE(customerFromForm(fresh, std::nullopt, newId));
    fresh.phone = u"0771"_s;
    // "NaN" would parse as a number in many readers; here it must end as 0, since a balance that
    // is not a number would spoil every sum it enters.
    fresh.balance = u"NaN"_s;
    const auto added = customerFromForm(fresh, std::nullopt, newId);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id, newId);
    EXPECT_EQ(added->name, u"جديد"_s);
    EXPECT_EQ(added->balance, 0);
    EXPECT_EQ(added->address, std::nullopt);
}

TEST(CustomerForm, WhatsAppNumbers) {
    // Digits and a leading plus are kept; brackets, blanks and dashes go. "(0770) 000-0021"
    // becomes "07700000021", and a phone of "-" leaves no digits, so there is no number at all.
    const struct {
        const char16_t* whatsapp;
        const char16_t* phone;
        std::optional<QString> number;
    } cases[] = {
        {u"(0770) 000-0021", u"1", u"07700000021"_s},
        {u" +964 770 ", u"1", u"+964770"_s},
        {u"", u"-", std::nullopt},
        {u"   ", u"0780", std::nullopt},  // a blank number is not replaced by the phone
        {nullptr, u" 0780 ", u"0780"_s},
    };
    for (const auto& c : cases) {
        Customer customer;
        customer.phone = QString::fromUtf16(c.phone);
        // A null pointer leaves the number unset, which is a different case from an empty or blank
        // text: the unset one takes the phone.
        if (c.whatsapp) customer.whatsapp = QString::fromUtf16(c.whatsapp);
        EXPECT_EQ(whatsAppNumber(customer), c.number) << customer.phone.toStdString();
    }
}

TEST(CustomersSummary, CountsWhatIsListed) {
    QList<Customer> listed(3);
    listed[0].balance = 100;
    listed[1].balance = 0.4;  // 0 at the dinar's decimals
    listed[1].isActive = false;
    listed[2].balance = -30;
    listed[2].type = CustomerType::supplier;
    // The debt count weighs balances at the given decimals, but the total does not: 100 + 0.4 - 30
    // = 70.4. At 2 decimals 0.4 is a debt as well, so the count below rises to 2. A negative
    // balance is no debt, yet it lowers the total.
    EXPECT_EQ(summarizeCustomers(listed, 0), (CustomersSummary{3, 2, 1, 70.4}));
    EXPECT_EQ(summarizeCustomers(listed, 2).inDebt, 2);
    EXPECT_EQ(summarizeCustomers({}, 0), CustomersSummary{});
}

// Owns the screen and leaves building it to open(), so a test can close it and open another on the
// same container.
class CustomersScreenTest : public StoreTest {
protected:
    std::unique_ptr<CustomersScreen> screen;

    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        // The container gets a pointer to the fixture's own translator and does not own it. The
        // override is in place before any screen is built, so the screen's texts come from the
        // translator initialised above.
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        signIn(localDemoSession());  // the seed customers and suppliers
    }
    // The screen goes first, while the container and translator it works with still exist. Layout
    // direction belongs to the whole application, so it is put back for the tests that follow.
    void TearDown() override {
        screen.reset();
        settle();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    // Members are destroyed in reverse order, so this one would go before the screen; the reset in
    // TearDown keeps the screen from outliving it.
    Translator translator{env.path(u"lang.ini"_s)};
    // On a second call the new screen is built before the old one is destroyed. What it shows from
    // earlier must come from the container, not from the old widgets.
    CustomersScreen& open() {
        screen = std::make_unique<CustomersScreen>(*container);
        screen->resize(1280, 720);
        screen->show();
        return *screen;
    }
    // The ids in the order of the table's rows, after search and filters.
    QStringList listedIds() {
        QStringList ids;
        for (int r = 0; r < screen->model()->rowCount(); ++r) {
            ids << screen->model()->row(r).customer.id;
        }
        return ids;
    }
    // Gives -1 when the id is not listed, so a test that reads the row afterwards checks for >= 0
    // first.
    int rowOf(const QString& id) { return static_cast<int>(listedIds().indexOf(id)); }
    // The name is the label's object name, and a label of that name must exist in the screen.
    QString figure(const char* name) {
        return screen->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // Reads the controller's whole list, so a customer hidden by a filter is found too. It does
    // not look at the table itself; for that a test restarts first.
    std::optional<Customer> stored(const QString& id) {
        for (const Customer& c : container->read(customersProvider).state().customers) {
            if (c.id == id) return c;
        }
        return std::nullopt;
    }
    // Empty while the bar is hidden, so a text left from an earlier message does not count as a
    // new one.
    QString snack() { return screen->snackBar()->isVisible() ? screen->snackBar()->text() : QString(); }
};

TEST_F(CustomersScreenTest, SearchFiltersAndResetDriveTheListAndItsFigures) {
    open();
    const int all = screen->model()->rowCount();
    ASSERT_GT(all, 3);
    EXPECT_EQ(figure("customersCount"), QString::number(all));

    typeText(screen->searchField(), u"مورد"_s);
    // The search goes by text, not by type: supplier-2 is missing here and turns up under another
    // word below.
    EXPECT_EQ(listedIds(), QStringList({u"supplier-1"_s, u"supplier-3"_s}));
    EXPECT_EQ(figure("customersCount"), u"2"_s);

    typeText(screen->searchField(), u"لا أحد"_s);
    EXPECT_EQ(screen->model()->rowCount(), 0);
    EXPECT_EQ(figure("customersCount"), u"0"_s);
    // The figures are worked out from the listed rows, so an empty result brings the debt count to
    // 0 as well.
    EXPECT_EQ(figure("customersInDebt"), u"0"_s);
    EXPECT_TRUE(screen->findChild<QLabel*>(u"customersEmpty"_s)->isVisible());
    EXPECT_FALSE(screen->table()->isVisible());

    QTest::mouseClick(screen->findChild<QPushButton*>(u"customersReset"_s), Qt::LeftButton);
    EXPECT_TRUE(screen->searchField()->text().isEmpty());
    EXPECT_EQ(screen->model()->rowCount(), all);

    // The search typed earlier is still there when the screen opens again.
    typeText(screen->searchField(), u"شركة"_s);
    open();
    EXPECT_EQ(screen->searchField()->text(), u"شركة"_s);
    EXPECT_EQ(listedIds(), QStringList({u"customer-3"_s, u"supplier-2"_s}));
}

TEST_F(CustomersScreenTest, AddEditAndDeleteThroughTheScreen) {
    open();
    QTest::mouseClick(screen->findChild<QPushButton*>(u"addCustomer"_s), Qt::LeftButton);
    auto* dialog = openDialog<CustomerDialog>(screen.get(), u"customerDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"إضافة عميل"_s);
    typeText(dialog->findChild<QLineEdit*>(u"customerName"_s), u"عميل جديد"_s);
    dialog->save();  // no phone: refused under the field
    EXPECT_TRUE(dialog->isVisible());
    QStringList errors;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (auto* field = dynamic_cast<FormField*>(w); field && !field->errorText().isEmpty()) {
            errors << field->errorText();
        }
    }
    // The name is filled in, so the phone is the one field that may complain; a second error text
    // in the dialog would fail this.
    EXPECT_EQ(errors, QStringList({u"الحقل مطلوب"_s}));
    typeText(dialog->findChild<QLineEdit*>(u"customerPhone"_s), u"07701234567"_s);
    dialog->save();
    settle();
    // A new customer is appended to the list, which makes the last row the one just added.
    const QString added = listedIds().last();
    EXPECT_TRUE(added.startsWith(u"customer-"_s));
    // The WhatsApp field was left empty, so the phone was saved in its place.
    EXPECT_EQ(stored(added)->whatsapp, u"07701234567"_s);

    screen->runAction(rowOf(added), CustomerRowAction::Edit);
    dialog = openDialog<CustomerDialog>(screen.get(), u"customerDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"تعديل العميل"_s);
    retype(dialog->findChild<QLineEdit*>(u"customerName"_s), u"عميل معدل"_s);
    dialog->save();
    settle();
    EXPECT_EQ(stored(added)->name, u"عميل معدل"_s);

    // Stopped: out of the list until inactive ones are shown.
    screen->toggle(*stored(added));
    EXPECT_FALSE(listedIds().contains(added));
    QTest::mouseClick(screen->inactiveChip(), Qt::LeftButton);
    EXPECT_TRUE(listedIds().contains(added));

    screen->remove(*stored(added));
    EXPECT_FALSE(stored(added));
    // The screen was built on the running container, so it is dropped before the restart. The
    // check after it shows that the deletion reached the database and not just the list in memory.
    screen.reset();
    restart();
    EXPECT_FALSE(stored(added));
}

TEST_F(CustomersScreenTest, AChangeTheStoreRefusesIsSaidAndTheRowStaysAsStored) {
    open();
    const Customer regular = *stored(u"customer-1"_s);
    ASSERT_TRUE(regular.isActive);
    // Stopping a customer writes its row and removing one deletes it, so the two need separate
    // refusals. RAISE(ABORT) undoes the statement and hands the caller an error.
    refuseWritesTo(u"customers"_s);
    execInStore(
        u"CREATE TRIGGER refuse_delete BEFORE DELETE ON customers "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s);

    screen->toggle(regular);
    EXPECT_EQ(snack(), u"تعذر حفظ حالة العميل في قاعدة البيانات"_s);
    ASSERT_GE(rowOf(regular.id), 0);
    EXPECT_TRUE(screen->model()->row(rowOf(regular.id)).customer.isActive);

    screen->remove(regular);
    EXPECT_EQ(snack(), u"تعذر حذف العميل من قاعدة البيانات"_s);
    EXPECT_GE(rowOf(regular.id), 0);
    // Compares the whole customer, so a half-made change to any field would show.
    EXPECT_EQ(stored(regular.id), regular);
}

TEST_F(CustomersScreenTest, ADebtPaymentFromTheRowLowersTheBalance) {
    open();
    const Customer before = *stored(u"customer-1"_s);
    // The payment of 100 must stay below the debt, because an amount above the balance is refused.
    ASSERT_GT(before.balance, 100);
    screen->runAction(rowOf(u"customer-1"_s), CustomerRowAction::Payment);
    auto* dialog = openDialog<DebtPaymentDialog>(screen.get(), u"debtPaymentDialog"_s);
    ASSERT_NE(dialog, nullptr);
    typeText(dialog->findChild<QLineEdit*>(u"debtPaymentAmount"_s), u"100"_s);
    dialog->save();
    settle();
    EXPECT_EQ(snack(), u"تم تسجيل الدفعة"_s);
    EXPECT_EQ(stored(u"customer-1"_s)->balance, before.balance - 100);
    EXPECT_EQ(screen->model()->row(rowOf(u"customer-1"_s)).customer.balance, before.balance - 100);

    // A customer without debt: the controller's refusal is said.
    screen->runAction(rowOf(u"cash-customer"_s), CustomerRowAction::Payment);
    dialog = openDialog<DebtPaymentDialog>(screen.get(), u"debtPaymentDialog"_s);
    ASSERT_NE(dialog, nullptr);
    typeText(dialog->findChild<QLineEdit*>(u"debtPaymentAmount"_s), u"5"_s);
    dialog->save();
    settle();
    EXPECT_EQ(snack(), u"لا يوجد دين مستحق على هذا العميل."_s);
}

TEST_F(CustomersScreenTest, WhatsAppOpensTheCleanedNumberOrSaysItIsInvalid) {
    open();
    Customer customer = *stored(u"customer-1"_s);
    customer.whatsapp = u"(0770) 000-0021"_s;
    // The number goes in through the controller, so the row action below finds it in the customer
    // it acts on.
    ASSERT_TRUE(container->read(customersProvider).updateCustomer(customer));
    screen->runAction(rowOf(u"customer-1"_s), CustomerRowAction::WhatsApp);
    ASSERT_EQ(env.shell().openedUrls.size(), 1);
    EXPECT_EQ(env.shell().openedUrls[0].toString(), u"https://wa.me/07700000021"_s);

    screen->runAction(rowOf(u"cash-customer"_s), CustomerRowAction::WhatsApp);
    EXPECT_EQ(snack(), u"رقم الواتساب غير صالح"_s);
    // The count stays at 1 from the first customer: an invalid number opens nothing.
    EXPECT_EQ(env.shell().openedUrls.size(), 1);
}

// The flag was a plain check box.
TEST_F(CustomersScreenTest, TheActiveFlagIsASwitchRowSavedAsSet) {
    open();
    ASSERT_TRUE(stored(u"customer-1"_s)->isActive);
    screen->runAction(rowOf(u"customer-1"_s), CustomerRowAction::Edit);
    auto* dialog = openDialog<CustomerDialog>(screen.get(), u"customerDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(isSwitchRow(dialog, u"customerActive"_s, u"مفعّل"_s));
    keepPicture(*dialog, u"customer-dialog"_s);
    // The row starts switched on and one click turns it off. The controller's customer changes
    // when the dialog is saved.
    clickSwitchRow(dialog, u"customerActive"_s);
    dialog->save();
    settle();
    EXPECT_FALSE(stored(u"customer-1"_s)->isActive);
}

}  // namespace
}  // namespace dovrel::test
