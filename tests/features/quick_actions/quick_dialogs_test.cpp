/*
 * Drives the quick action dialogs at two levels. The QuickDialogsTest cases build a dialog
 * directly, fill its fields, call submit() and read the errors or the payload, with no store
 * behind them. The QuickActionFlowTest cases go through HeaderQuickActionDialogs with a signed-in
 * store and a visible host widget, find the opened dialog under that host, click its buttons, and
 * judge the outcome by the messages collected in told and by the customers in the store.
 */
#include "features/accounts/domain/account.h"
#include "features/customers/application/customers_providers.h"
#include "features/quick_actions/application/quick_actions_providers.h"
#include "features/quick_actions/presentation/header_quick_action_dialogs.h"
#include "features/quick_actions/presentation/header_quick_customer_dialog.h"
#include "features/quick_actions/presentation/quick_delivery_dialog.h"
#include "features/quick_actions/presentation/quick_expense_dialog.h"
#include "features/quick_actions/presentation/quick_supplier_dialog.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/shortages/presentation/shortage_entry_dialog.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"
#include "support/screen_setup.h"
#include "support/store_test.h"
#include "support/widget_driving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dovrel::test {
namespace {

using namespace Qt::StringLiterals;

Account account(const QString& id, bool active = true) {
    Account a;
    a.id = id;
    a.name = u"حساب "_s + id;
    a.isActive = active;
    return a;
}

TEST(QuickDialogsTest, TheExpenseDialogChecksItsFieldsOnlyOnSave) {
    QuickExpenseDialog dialog({account(u"acc-cash"_s), account(u"acc-bank"_s),
                               account(u"acc-operating-expenses"_s)},
                              nullptr);
    // The cash account is not offered; operating expenses is chosen first.
    EXPECT_EQ(dialog.accountField()->count(), 2);
    // Operating expenses was passed last, so its being selected comes from a choice by id and not
    // from the order of the list.
    EXPECT_EQ(dialog.accountField()->currentData().toString(), u"acc-operating-expenses"_s);
    EXPECT_TRUE(dialog.amountRow()->errorText().isEmpty());
    struct Case {
        QString amount;
        QString description;
        QString amountError;
        QString descriptionError;
    } cases[] = {
        {u"0"_s, u"نقل"_s, u"أدخل مبلغًا صحيحًا"_s, {}},
        {u"-3"_s, u"  "_s, u"أدخل مبلغًا صحيحًا"_s, u"البيان مطلوب"_s},
        {u"abc"_s, u"نقل"_s, u"أدخل مبلغًا صحيحًا"_s, {}},
        {u""_s, u"نقل"_s, u"أدخل مبلغًا صحيحًا"_s, {}},
    };
    // One dialog goes through all the rounds, so each submit must also clear what the round before
    // left. The second round gives a description error, and the third expects it to be empty again
    // while the amount error stays.
    for (const Case& c : cases) {
        dialog.amountField()->setText(c.amount);
        dialog.descriptionField()->setText(c.description);
        dialog.submit();
        EXPECT_EQ(dialog.amountRow()->errorText(), c.amountError) << c.amount.toStdString();
        EXPECT_EQ(dialog.descriptionRow()->errorText(), c.descriptionError);
        EXPECT_FALSE(dialog.payload());
    }
    dialog.amountField()->setText(u" 12.5 "_s);
    dialog.descriptionField()->setText(u"  أجور نقل "_s);
    // The entry is found by its account id because the cash account is left out, which makes
    // positions in the box differ from those in the list passed in.
    dialog.accountField()->setCurrentIndex(dialog.accountField()->findData(u"acc-bank"_s));
    dialog.submit();
    ASSERT_TRUE(dialog.payload());
    EXPECT_EQ(dialog.payload()->amount, 12.5);
    EXPECT_EQ(dialog.payload()->description, u"أجور نقل"_s);
    EXPECT_EQ(dialog.payload()->accountId, u"acc-bank"_s);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(QuickDialogsTest, TheSupplierDialogNeedsASupplier) {
    // The amount is valid here, so the missing supplier is the one thing that can hold back the
    // payload.
    QuickSupplierDialog empty({}, nullptr);
    empty.amountField()->setText(u"100"_s);
    empty.submit();
    EXPECT_EQ(empty.supplierRow()->errorText(), u"اختر المورد"_s);
    EXPECT_FALSE(empty.payload());

    Customer s;
    s.id = u"s-1"_s;
    s.name = u"مورد بغداد"_s;
    // With a single supplier the test never picks one, yet the payload below carries s-1: the
    // first supplier is selected from the start.
    QuickSupplierDialog dialog({s}, nullptr);
    EXPECT_EQ(dialog.kindField()->currentText(), u"تسديد"_s);
    dialog.amountField()->setText(u"40"_s);
    dialog.kindField()->setCurrentIndex(1);
    dialog.submit();
    ASSERT_TRUE(dialog.payload());
    EXPECT_EQ(dialog.payload()->supplierId, u"s-1"_s);
    EXPECT_EQ(dialog.payload()->kind, SupplierOperationKind::debt);
}

TEST(QuickDialogsTest, TheCustomerAndDeliveryDialogsRequireEveryField) {
    HeaderQuickCustomerDialog customer(nullptr);
    // The first submit on the blank form must report both fields together, not stop at the name.
    customer.submit();
    EXPECT_EQ(customer.nameRow()->errorText(), u"الاسم مطلوب"_s);
    EXPECT_EQ(customer.phoneRow()->errorText(), u"رقم الهاتف مطلوب"_s);
    customer.nameField()->setText(u" سعاد "_s);
    customer.phoneField()->setText(u" 0770 "_s);
    customer.submit();
    ASSERT_TRUE(customer.payload());
    EXPECT_EQ(customer.payload()->name, u"سعاد"_s);
    EXPECT_EQ(customer.payload()->phone, u"0770"_s);

    QuickDeliveryDialog delivery(nullptr);
    delivery.submit();
    // The whole list is compared, so all five messages must come from one submit, in this order,
    // with the amount last.
    EXPECT_EQ(delivery.errors(),
              (QStringList{u"اسم العميل مطلوب"_s, u"الهاتف مطلوب"_s, u"العنوان مطلوب"_s,
                           u"اسم السائق مطلوب"_s, u"أدخل مبلغًا صحيحًا"_s}));
    for (QLineEdit* field : {delivery.customerField(), delivery.phoneField(),
                             delivery.addressField(), delivery.driverField()}) {
        field->setText(u"x"_s);
    }
    delivery.amountField()->setText(u"2500"_s);
    delivery.submit();
    ASSERT_TRUE(delivery.payload());
    EXPECT_EQ(delivery.payload()->amount, 2500);
}

// The constructor body runs after the base and the members are built, so container, translator and
// host are ready when the screens are prepared. The members are destroyed before the base, so host
// and the dialogs parented to it go before what StoreTest holds.
class QuickActionFlowTest : public StoreTest {
protected:
    QuickActionFlowTest() {
        prepareScreens(*container, translator);
        signIn();
        host.resize(800, 600);
        host.show();
    }
    Translator translator{env.path(u"lang.ini"_s)};
    QWidget host;
    QStringList told;
    // Captures this, so the messages land in the told list of the running test, where an empty
    // list means that nothing was reported.
    HeaderQuickActionDialogs::Notify notify = [this](const QString& m) { told << m; };
};

TEST_F(QuickActionFlowTest, ACustomerIsRecordedFromTheDialogAndACancelRecordsNothing) {
    // Counted before the first dialog opens, so the check at the end measures the change and does
    // not depend on how many customers the store starts with.
    const qsizetype known = container->read(customersProvider).state().customers.size();
    HeaderQuickActionDialogs::showQuickCustomer(*container, &host, notify);
    auto* dialog = openDialog<HeaderQuickCustomerDialog>(&host, u"headerQuickCustomerDialog"_s);
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->buttons()->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(told.isEmpty());

    HeaderQuickActionDialogs::showQuickCustomer(*container, &host, notify);
    // The pointer is fetched anew, since the dialog it held was cancelled and a second one has
    // been opened.
    dialog = openDialog<HeaderQuickCustomerDialog>(&host, u"headerQuickCustomerDialog"_s);
    ASSERT_TRUE(dialog);
    typeText(dialog->nameField(), u"سعاد"_s);
    typeText(dialog->phoneField(), u"0770555"_s);
    QTest::mouseClick(dialog->buttons()->confirmButton(), Qt::LeftButton);
    settle();
    // Comparing the whole list also shows that the cancelled dialog added no message of its own.
    EXPECT_EQ(told, QStringList{u"تمت إضافة العميل بسرعة بنجاح."_s});
    EXPECT_EQ(container->read(customersProvider).state().customers.size(), known + 1);
}

TEST_F(QuickActionFlowTest, TheShortageDialogOpensEmptyAndItsCancelRecordsNothing) {
    HeaderQuickActionDialogs::showQuickShortage(*container, &host, notify);
    QDialog* dialog = nullptr;
    // The search goes by type and visibility instead of an object name, so a hidden dialog still
    // parented to host is not taken for the open one.
    for (QDialog* d : host.findChildren<QDialog*>()) {
        if (d->isVisible() && dynamic_cast<ShortageEntryDialog*>(d)) dialog = d;
    }
    ASSERT_TRUE(dialog);
    auto* shortage = static_cast<ShortageEntryDialog*>(dialog);
    EXPECT_TRUE(shortage->itemNameField()->text().isEmpty());
    QTest::mouseClick(shortage->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(QuickActionFlowTest, ADialogThatWouldRecordWithoutPermissionIsNotOpened) {
    // The constructor has already signed in and prepared the screens, so both are done again
    // around the restart: the other session first, then the restart, then the screens on the
    // container in use afterwards.
    signIn(sessionForStore());
    restart();
    prepareScreens(*container, translator);
    HeaderQuickActionDialogs::showQuickDelivery(*container, &host, notify);
    EXPECT_EQ(openDialog<QuickDeliveryDialog>(&host, u"quickDeliveryDialog"_s), nullptr);
}

}  // namespace
}  // namespace dovrel::test
