/*
 * Checks that the voucher, purchase, sales invoice and transfer forms agree with the drafts they
 * edit. A draft lives in a controller read from the container, and a screen is a view on it, so
 * the tests change drafts from both sides and compare what the boxes show, what the controller
 * holds and what a save stores. Two tests are tables of lambdas run by one loop; the two between
 * them record something else while a form is open. settle() stands between an action and the check
 * on it, and a case builds on what earlier cases left in the same store.
 */
#include "core/i18n/translator_provider.h"
#include "features/inventory_transfers/application/inventory_transfers_providers.h"
#include "features/inventory_transfers/presentation/inventory_transfer_screen.h"
#include "features/inventory_transfers/presentation/transfer_product_model.h"
#include "features/pos/application/counter_checkout.h"
#include "features/pos/application/pos_providers.h"
#include "features/purchases/presentation/purchase_line_row.h"
#include "features/purchases/presentation/purchases_screen.h"
#include "features/purchases/purchases_fixture.h"
#include "features/quick_actions/application/quick_action_recording.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/sales_invoice/presentation/sales_invoice_screen.h"
#include "features/settings/application/store_money.h"
#include "features/vouchers/application/voucher_listing.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/domain/voucher_defaults.h"
#include "features/vouchers/presentation/voucher_form_screen.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "shared/widgets/snack_bar.h"
#include "support/screen_setup.h"
#include "support/widget_driving.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// A store with two branches, tea held at the main one, two suppliers, the cash customer and a
// named one, and a shift open, so that every form here can save.
class FormDraftsTest : public PurchasesStoreTest {
protected:
    // supplier() returns a Customer, so the two customers are built with it and then given their
    // own type. The shift is checked with EXPECT because gtest's ASSERT macros cannot be used in a
    // constructor.
    FormDraftsTest() {
        Customer cash = supplier(u"cash-customer"_s, u"عميل نقدي"_s);
        cash.type = CustomerType::cash;
        customers().addCustomer(cash);
        Customer ali = supplier(u"customer-9"_s, u"علي"_s);
        ali.type = CustomerType::customer;
        customers().addCustomer(ali);
        prepareScreens(*container, translator);
        EXPECT_TRUE(container->read(workSessionsProvider).openShift(std::nullopt, 0));
    }
    // As after a restart, with the screens ready again.
    void restartScreens() {
        // The container is dereferenced after restart(), so the preparation goes to the one in use
        // from then on. The accessors below read it anew at each call for the same reason; a
        // controller reference should not be kept across a restart.
        restart();
        prepareScreens(*container, translator);
    }

    // EXPECT is used because ASSERT needs a function that returns void; the failure names the
    // object that was not found.
    template <typename T>
    static T* child(const QWidget& root, const QString& name) {
        auto* found = root.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static void click(const QWidget& root, const QString& name) {
        QTest::mouseClick(child<QPushButton>(root, name), Qt::LeftButton);
        settle();
    }
    // The user leaves the field being typed in, as a click elsewhere does.
    static void leaveField() {
        // A QLineEdit emits editingFinished when it loses focus, so a form that takes a value over
        // at that moment gets it here. With nothing focused this only settles.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        settle();
    }
    // Formats an amount as the forms' fields do, so that a number from a draft can be compared
    // with the text in a box.
    QString money(double amount) { return StoreMoney(*container).fieldText(amount); }

    VoucherFormController& voucherForm() { return container->read(voucherFormProvider); }
    SalesController& sales() { return container->read(salesProvider); }
    InventoryTransferDraftController& transferDraft() {
        return container->read(inventoryTransferDraftProvider);
    }
    // Writes a line in the words of the first two parts of the screen's draft rows, name and
    // quantity joined by " | ", so that both can be compared as text. A change to the row's
    // wording has to be made here too.
    QStringList transferLines(const QList<InventoryTransferItem>& items) {
        QStringList lines;
        for (const InventoryTransferItem& i : items) {
            lines << i.productName + u" | الكمية: "_s + QString::number(i.quantity);
        }
        return lines;
    }
    // The screen adds an item by its row in the product model, so the product's id is turned into
    // a row here; -1 means the model does not list it.
    static int transferRowOf(InventoryTransferScreen& screen, const QString& productId) {
        for (int row = 0; row < screen.productModel()->rowCount(); ++row) {
            if (screen.productModel()->productAt(row).id == productId) return row;
        }
        return -1;
    }

    Translator translator{env.path(u"lang.ini"_s)};
};

// One form: how it opens, what the user enters, what another hand then does to its draft,
// what its boxes show, what its draft holds, how it saves and what the store then holds.
struct FollowCase {
    const char* form;
    std::function<QWidget*()> open;
    std::function<void(QWidget&)> enter;
    std::function<void()> changeOutside;
    // shown, held and stored have to give the same values in the same order, since the lists are
    // compared whole.
    std::function<QStringList(QWidget&)> shown;
    std::function<QStringList()> held;
    std::function<void(QWidget&)> save;
    std::function<QStringList()> stored;
};

// The cases run in this order in one store. The voucher case expects the id "voucher-1", so
// nothing that records a voucher may run before it.
TEST_F(FormDraftsTest, EveryFormShowsItsDraftWhoeverChangedItAndSavesWhatItShows) {
    const FollowCase cases[] = {
        {"voucher",
         [&] { return new VoucherFormScreen(*container); },
         [&](QWidget& s) {
             // The type is chosen first, because which line holds the counterparty depends on it.
             click(s, u"voucherTypeChip_payment"_s);
             auto* counterparty = child<QComboBox>(s, u"voucherCounterpartyAccount"_s);
             // The choice is made by emitting activated() with the account's index, the signal a
             // user's pick would send.
             Q_EMIT counterparty->activated(counterparty->findData(u"acc-capital"_s));
             // The outside change later sets 450, so a box still showing 300 would reveal a form
             // that did not follow its draft.
             typeText(child<QLineEdit>(s, u"voucherAmount"_s), u"300"_s);
             typeText(child<QLineEdit>(s, u"voucherParty"_s), u"خالد"_s);
             typeText(child<QLineEdit>(s, u"voucherDescription"_s), u"دفعة"_s);
         },
         [&] {
             // The draft is started again and filled by another hand.
             voucherForm().reset();
             // The type is set again after reset(), and before the account, whose line index
             // depends on it.
             voucherForm().setType(VoucherType::payment);
             voucherForm().setSimpleCounterpartyAccount(u"acc-operating-expenses"_s);
             voucherForm().setSimpleAmount(450);
             voucherForm().setPartyName(u"سعيد"_s);
             voucherForm().setDescription(u"أجور"_s);
         },
         [&](QWidget& s) {
             // The type is read off the checked chip; it stays empty, and the comparison fails,
             // when none is checked.
             QString type;
             for (VoucherType t : allVoucherTypes) {
                 if (child<QPushButton>(s, u"voucherTypeChip_"_s + voucherTypeName(t))->isChecked()) {
                     type = voucherTypeName(t);
                 }
             }
             return QStringList{type,
                                child<QComboBox>(s, u"voucherCounterpartyAccount"_s)
                                    ->currentData()
                                    .toString(),
                                child<QLineEdit>(s, u"voucherAmount"_s)->text(),
                                child<QLineEdit>(s, u"voucherParty"_s)->text(),
                                child<QLineEdit>(s, u"voucherDescription"_s)->text()};
         },
         [&] {
             const VoucherDraftState& d = voucherForm().state();
             return QStringList{voucherTypeName(d.type),
                                d.lines.at(voucherCounterpartyLineIndex(d.type)).accountId,
                                money(d.lines.at(0).amount), d.partyName, d.description};
         },
         [&](QWidget& s) { static_cast<VoucherFormScreen&>(s).save(); },
         [&] {
             // A save that was refused gives "nothing stored", which makes a readable failure
             // where reading the empty optional would not.
             const std::optional<Voucher> v = voucherById(*container, u"voucher-1"_s);
             if (!v) return QStringList{u"nothing stored"_s};
             return QStringList{voucherTypeName(v->type),
                                v->lines.at(voucherCounterpartyLineIndex(v->type)).accountId,
                                money(v->totalAmount), v->partyName.value_or(QString()),
                                v->description};
         }},
        {"purchase",
         [&] { return new PurchasesScreen(*container); },
         [&](QWidget& s) {
             // The line is added through the controller while the screen is open, so its row has
             // to appear before the quantity field can be found.
             purchases().addProduct(tea);
             auto* quantity = child<QLineEdit>(s, u"purchaseLineQuantity"_s);
             retype(quantity, u"3"_s);
             // Return ends the edit, so the 3 is in the draft before the outside change sets 5.
             QTest::keyClick(quantity, Qt::Key_Return);
         },
         [&] {
             // The update methods take the id of the line, not of the product, so it is looked up
             // in the draft first.
             const QString line = draft().items.at(0).id;
             purchases().updateQuantity(line, 5);
             purchases().updateUnitCost(line, 12);
             purchases().setSupplier(hadi);
         },
         [&](QWidget& s) {
             auto& screen = static_cast<PurchasesScreen&>(s);
             return QStringList{screen.pillValues().at(0),
                                child<QLineEdit>(s, u"purchaseLineQuantity"_s)->text(),
                                child<QLineEdit>(s, u"purchaseLineCost"_s)->text(),
                                screen.supplierField()->currentData().toString()};
         },
         [&] {
             // A draft without a supplier gives an empty string, the same as a drop-down with no
             // current data.
             const Purchase& d = draft();
             return QStringList{d.number, QString::number(d.items.at(0).quantity),
                                money(d.items.at(0).unitCost), d.supplierId.value_or(QString())};
         },
         [&](QWidget& s) { static_cast<PurchasesScreen&>(s).saveButton()->click(); },
         [&] {
             const QList<Purchase> saved = purchases().page(std::nullopt, 1).purchases;
             if (saved.isEmpty()) return QStringList{u"nothing stored"_s};
             const Purchase& p = saved.first();
             return QStringList{p.number, QString::number(p.items.at(0).quantity),
                                money(p.items.at(0).unitCost), p.supplierId.value_or(QString())};
         }},
        {"sales invoice",
         [&] { return new SalesInvoiceScreen(*container); },
         [&](QWidget& s) {
             sales().addProduct(tea);
             typeText(child<QLineEdit>(s, u"invoiceNote"_s), u"عاجل"_s);
         },
         [&] {
             sales().updateQuantity(sales().state().draft.items.at(0).id, 4);
             sales().updateNote(u"توصيل"_s);
             // setCustomer() takes the whole record, so it is looked up in the customer list by
             // its id.
             for (const Customer& c : customers().state().customers) {
                 if (c.id == u"customer-9"_s) sales().setCustomer(c);
             }
         },
         [&](QWidget& s) {
             return QStringList{child<QLabel>(s, u"invoiceNumber"_s)->text(),
                                child<QLineEdit>(s, u"lineQuantity"_s)->text(),
                                child<QLineEdit>(s, u"invoiceNote"_s)->text(),
                                child<QComboBox>(s, u"invoiceCustomer"_s)->currentData().toString()};
         },
         [&] {
             const Sale& d = sales().state().draft;
             return QStringList{d.invoiceNumber, QString::number(d.items.at(0).quantity), d.note,
                                d.customerId.value_or(QString())};
         },
         [&](QWidget& s) { click(s, u"invoiceSave"_s); },
         [&] {
             // Asks for one sale and takes it to be the latest, which the tests below rely on when
             // older sales are already stored.
             const QList<Sale> saved = sales().storedSales(0, 1);
             if (saved.isEmpty()) return QStringList{u"nothing stored"_s};
             const Sale& sale = saved.first();
             return QStringList{sale.invoiceNumber, QString::number(sale.items.at(0).quantity),
                                sale.note, sale.customerId.value_or(QString())};
         }},
        {"transfer",
         [&] { return new InventoryTransferScreen(*container); },
         [&](QWidget& s) {
             auto& screen = static_cast<InventoryTransferScreen&>(s);
             typeText(screen.notesField(), u"للكرادة"_s);
             // The quantity goes into its field before the row is added, because addDraftItem() is
             // told only the row.
             retype(screen.quantityField(), u"2"_s);
             screen.addDraftItem(transferRowOf(screen, tea.id));
         },
         [&] {
             // Tea is already in the draft with the typed quantity of 2. The case fixes no total
             // of its own; it asks that the rows, the draft and the stored transfer agree on the
             // result.
             transferDraft().addItem(tea, 3);
             transferDraft().setNotes(u"عاجل"_s);
         },
         [&](QWidget& s) {
             auto& screen = static_cast<InventoryTransferScreen&>(s);
             QStringList shown;
             for (const QString& row : screen.draftRowTexts()) {
                 // Keeps the first two parts of a row, so "a | b | c" becomes "a | b", which is as
                 // much as transferLines() writes.
                 shown << row.section(u" | "_s, 0, 1);
             }
             return shown << screen.notesField()->text()
                          << screen.toField()->currentData().toString();
         },
         [&] {
             const InventoryTransferDraft& d = transferDraft().state();
             // A draft may hold no destination yet; the field is then expected to stand on karada,
             // and the transfer to be stored with it.
             return transferLines(d.items) << d.notes << d.toBranchId.value_or(karada);
         },
         [&](QWidget& s) { static_cast<InventoryTransferScreen&>(s).saveTransfer(); },
         [&] {
             const auto& newest = container->read(inventoryTransfersProvider).state().newest;
             if (!newest) return QStringList{u"nothing stored"_s};
             return transferLines(newest->items) << newest->notes << newest->toBranchId;
         }},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<QWidget> screen(c.open());
        screen->resize(1280, 720);
        screen->show();
        c.enter(*screen);
        // Without this the last typed text could still be waiting in its field and be taken over
        // after the outside change, on top of it.
        leaveField();
        c.changeOutside();
        settle();
        // Taken before the save, because afterwards the form may already show the next draft.
        const QStringList shown = c.shown(*screen);
        EXPECT_EQ(shown, c.held());
        c.save(*screen);
        settle();
        EXPECT_EQ(c.stored(), shown);
    }
}

// The quick actions record money while a payment of 300 is half written. They use other amounts,
// 2500 and 100, so a mix-up with the open draft would show in the checks.
TEST_F(FormDraftsTest, AHeaderQuickActionLeavesTheVoucherBeingWrittenAsItWas) {
    VoucherFormScreen screen(*container);
    screen.show();
    click(screen, u"voucherTypeChip_payment"_s);
    auto* counterparty = child<QComboBox>(screen, u"voucherCounterpartyAccount"_s);
    Q_EMIT counterparty->activated(counterparty->findData(u"acc-capital"_s));
    typeText(child<QLineEdit>(screen, u"voucherAmount"_s), u"300"_s);
    typeText(child<QLineEdit>(screen, u"voucherParty"_s), u"خالد"_s);
    leaveField();
    // A copy, not a reference, so that it keeps the state from before the quick actions.
    const VoucherDraftState before = voucherForm().state();

    // The supplier has to exist before the quick operation can name it.
    customers().addCustomer(supplier(u"s-9"_s, u"مورد الكرادة"_s));
    EXPECT_EQ(recordQuickExpense(*container, {2500, u"كهرباء"_s, u"acc-operating-expenses"_s}),
              u"تمت إضافة الصرفية بسرعة بنجاح."_s);
    EXPECT_EQ(recordQuickSupplierOperation(*container,
                                           {u"s-9"_s, 100, SupplierOperationKind::debt}),
              u"تم تسجيل دين المورد بنجاح."_s);
    settle();

    // The draft is compared as a whole, then the boxes on their own, since a form could lose its
    // text while the draft stays right.
    EXPECT_EQ(voucherForm().state(), before);
    EXPECT_EQ(child<QLineEdit>(screen, u"voucherAmount"_s)->text(), u"300"_s);
    EXPECT_EQ(child<QLineEdit>(screen, u"voucherParty"_s)->text(), u"خالد"_s);
    screen.save();
    // The two quick actions come first and account for "voucher-1" and "voucher-2", so this save
    // is the third.
    const std::optional<Voucher> saved = voucherById(*container, u"voucher-3"_s);
    ASSERT_TRUE(saved) << screen.snackBar()->text().toStdString();
    EXPECT_EQ(saved->type, VoucherType::payment);
    EXPECT_EQ(saved->totalAmount, 300);
    EXPECT_EQ(saved->partyName, std::optional(u"خالد"_s));
    EXPECT_EQ(saved->lines.at(0).accountId, u"acc-capital"_s);
}

// The open invoice and the counter sale compete for the same next number. The counter saves first
// and gets it, so the draft has to move on to another, on the screen as well, and keep its own
// lines.
TEST_F(FormDraftsTest, ACounterSaleLeavesTheInvoiceBeingWrittenNumberedAfterIt) {
    SalesInvoiceScreen screen(*container);
    screen.show();
    sales().addProduct(tea);
    sales().updateQuantity(sales().state().draft.items.at(0).id, 2);
    // Kept as a copy, since the draft's number is expected to change below.
    const QString numberBefore = sales().state().draft.invoiceNumber;

    PosController& pos = container->read(posControllerProvider);
    // Sugar at the counter and tea on the invoice, so that a line landing in the wrong sale can be
    // told by its product.
    ASSERT_TRUE(pos.addProduct(sugar));
    const CheckoutOutcome counter = checkoutCart(*container, QString(), u"عميل نقدي"_s);
    ASSERT_TRUE(counter.sale);
    EXPECT_EQ(counter.sale->invoiceNumber, numberBefore);
    ASSERT_EQ(counter.sale->items.size(), 1);
    EXPECT_EQ(counter.sale->items.at(0).productId, sugar.id);
    settle();

    const Sale& invoice = sales().state().draft;
    ASSERT_EQ(invoice.items.size(), 1);
    EXPECT_EQ(invoice.items.at(0).productId, tea.id);
    EXPECT_EQ(invoice.items.at(0).quantity, 2);
    // Only a difference is asked for, not a particular number; the label and the stored sale are
    // then checked against the draft's new one.
    EXPECT_NE(invoice.invoiceNumber, numberBefore);
    EXPECT_EQ(child<QLabel>(screen, u"invoiceNumber"_s)->text(), invoice.invoiceNumber);
    EXPECT_EQ(child<QLineEdit>(screen, u"lineQuantity"_s)->text(), u"2"_s);
    // Copied before the save, because the reference above may follow the controller to its next
    // draft.
    const QString shownNumber = invoice.invoiceNumber;
    click(screen, u"invoiceSave"_s);
    // The counter sale is stored too by now, so this also checks that the latest sale comes first.
    const QList<Sale> saved = sales().storedSales(0, 1);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().invoiceNumber, shownNumber);
    EXPECT_EQ(saved.first().items.at(0).productId, tea.id);
}

// A form with a draft stored: how it opens, what it shows of the draft (number and lines),
// how it saves and what the store then holds in the same words.
struct KeptCase {
    const char* form;
    // Runs with no screen open, so the form meets a draft that was there before it.
    std::function<void()> prepare;
    std::function<QWidget*()> open;
    std::function<QStringList(QWidget&)> shown;
    // Whether the lines outlive a restart, or only the screen: after a restart the form
    // then gets a line again before it saves.
    bool linesOutliveARestart;
    // Called only when linesOutliveARestart is false; the other cases leave it empty.
    std::function<void(QWidget&)> addLine;
    std::function<void(QWidget&)> save;
    std::function<QStringList()> stored;
};

// A case prepares its draft, opens the form, closes and reopens it, restarts, opens it once more
// and saves. The number and lines shown just before the save are the ones the store has to hold
// after it.
TEST_F(FormDraftsTest, AStoredDraftShowsTheNumberAndLinesItsSaveStoresAfterLeavingAndARestart) {
    const KeptCase cases[] = {
        {"purchase",
         [&] {
             // With three purchases saved, a draft numbered 0001 lags behind the count. The update
             // below writes that number to the column and to the JSON in data alike, so the two do
             // not disagree.
             for (int i = 0; i < 3; ++i) {
                 purchases().addProduct(tea);
                 // ASSERT leaves this lambda only, not the test around it.
                 ASSERT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::saved);
             }
             purchases().addProduct(tea);
             // The quantity of 6 marks the line of the draft still being written.
             purchases().updateQuantity(draft().items.at(0).id, 6);
             // The stored draft kept the number it was first given.
             execInStore(
                 u"UPDATE purchases SET number = 'PUR-%1-0001', data = json_set(data, "
                 "'$.number', 'PUR-%1-0001') WHERE id = 'draft-purchase'"_s.arg(today()));
         },
         [&] { return new PurchasesScreen(*container); },
         [&](QWidget& s) {
             auto& screen = static_cast<PurchasesScreen&>(s);
             // The number comes first and then one quantity per line, the order in which the
             // stored purchase is listed below.
             QStringList shown{screen.pillValues().at(0)};
             for (PurchaseLineRow* row : screen.lineRows()) {
                 shown << row->findChild<QLineEdit*>(u"purchaseLineQuantity"_s)->text();
             }
             return shown;
         },
         true,
         [&](QWidget&) {},
         [&](QWidget& s) { static_cast<PurchasesScreen&>(s).saveButton()->click(); },
         [&] {
             // value(0) gives an empty purchase when the page has none, so a failed save shows up
             // as a difference in the comparison.
             const Purchase p = purchases().page(std::nullopt, 1).purchases.value(0);
             QStringList stored{p.number};
             for (const PurchaseItem& i : p.items) stored << QString::number(i.quantity);
             return stored;
         }},
        {"transfer",
         [&] {
             transferDraft().addItem(tea, 4);
             transferDraft().setNotes(u"رف الشاي"_s);
         },
         [&] { return new InventoryTransferScreen(*container); },
         [&](QWidget& s) {
             auto& screen = static_cast<InventoryTransferScreen&>(s);
             QStringList shown;
             for (const QString& row : screen.draftRowTexts()) {
                 shown << row.section(u" | "_s, 0, 1);
             }
             // The notes close the list, as in the stored transfer below; the destination is not
             // compared in this test.
             return shown << screen.notesField()->text();
         },
         true,
         [&](QWidget&) {},
         [&](QWidget& s) { static_cast<InventoryTransferScreen&>(s).saveTransfer(); },
         [&] {
             const auto& newest = container->read(inventoryTransfersProvider).state().newest;
             if (!newest) return QStringList{u"nothing stored"_s};
             return transferLines(newest->items) << newest->notes;
         }},
        {"sales invoice",
         [&] {
             // Two sales recorded and one draft held before the invoice being written.
             for (int i = 0; i < 3; ++i) {
                 sales().addProduct(tea);
                 // Turns 0 and 1 record sales and turn 2 holds a draft; the tea added after the
                 // loop then goes on the invoice being written.
                 if (i < 2) {
                     ASSERT_TRUE(sales().saveCurrentSaleAndReturn());
                 } else {
                     ASSERT_TRUE(sales().saveCurrentDraftSnapshot());
                 }
             }
             sales().addProduct(tea);
             sales().updateQuantity(sales().state().draft.items.at(0).id, 3);
         },
         [&] { return new SalesInvoiceScreen(*container); },
         [&](QWidget& s) {
             QStringList shown{child<QLabel>(s, u"invoiceNumber"_s)->text()};
             // findChildren() returns fields for as long as they are in the widget tree; one whose
             // signals are blocked is not counted as a line.
             for (QLineEdit* q : s.findChildren<QLineEdit*>(u"lineQuantity"_s)) {
                 if (!q->signalsBlocked()) shown << q->text();
             }
             return shown;
         },
         false,
         [&](QWidget&) {
             // The lines did not outlive the restart, so the line at index 0 is the one just
             // added.
             sales().addProduct(tea);
             sales().updateQuantity(sales().state().draft.items.at(0).id, 3);
             // Lets the new row appear before the loop reads the form again.
             settle();
         },
         [&](QWidget& s) { click(s, u"invoiceSave"_s); },
         [&] {
             const QList<Sale> saved = sales().storedSales(0, 1);
             if (saved.isEmpty()) return QStringList{u"nothing stored"_s};
             QStringList stored{saved.first().invoiceNumber};
             for (const SaleItem& i : saved.first().items) stored << QString::number(i.quantity);
             return stored;
         }},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.form);
        // Begins the case without the drafts held in memory by the one before; what that case
        // stored is still there.
        restartScreens();
        c.prepare();
        // Declared outside the block so that it outlives the first screen and can be compared with
        // the later ones.
        QStringList first;
        {
            std::unique_ptr<QWidget> screen(c.open());
            screen->show();
            // The block ends here and destroys the screen, which is how the user's leaving the
            // form is played.
            first = c.shown(*screen);
        }
        settle();
        {
            // Left and opened again.
            std::unique_ptr<QWidget> screen(c.open());
            screen->show();
            EXPECT_EQ(c.shown(*screen), first);
        }
        settle();
        // No screen is alive at this point. They are built on the container, so they have to be
        // gone before a restart.
        restartScreens();
        // The value is dropped; the read makes sure the work sessions are set up before the form
        // opens and saves.
        container->read(workSessionsProvider);
        std::unique_ptr<QWidget> screen(c.open());
        screen->show();
        // An invoice that lost its lines cannot match the first reading, so it gets a line instead
        // and is held only to what it shows now.
        if (c.linesOutliveARestart) {
            EXPECT_EQ(c.shown(*screen), first);
        } else {
            c.addLine(*screen);
        }
        // Read again after the line was added, so that the save is compared with the form as it
        // stood last.
        const QStringList shown = c.shown(*screen);
        c.save(*screen);
        settle();
        EXPECT_EQ(c.stored(), shown);
        // Closes the screen before the restart that begins the next case.
        screen.reset();
        settle();
    }
}

}  // namespace
}  // namespace dovrel::test
