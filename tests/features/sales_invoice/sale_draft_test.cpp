/*
 * Exercises the invoice draft that the sales controller keeps while a sale is being put together.
 * Each test edits through sales() and reads the result through draft(), so edits build on one
 * another and their order within a test matters. The amounts come from the fixture's products, tea
 * at 2500 and coffee at 4000. The later tests follow a draft into the stored list, where held
 * drafts and recorded sales sit together and decide the next invoice number.
 */
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "support/stored_history.h"
#include "sales_store_fixture.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

class SaleDraft : public test::SalesStoreTest {};

TEST_F(SaleDraft, ANewDraftIsANumberedCashSaleForTheCashCustomer) {
    openShift();
    sales().startNewInvoice();
    EXPECT_EQ(draft().id, u"draft-sale"_s);
    EXPECT_EQ(draft().invoiceNumber, u"SAL-20260419-0001"_s);
    EXPECT_EQ(draft().createdAt, env.clock().now());
    EXPECT_EQ(draft().customerId, u"cash-customer"_s);
    EXPECT_EQ(draft().customerName, u"عميل نقدي"_s);
    EXPECT_EQ(draft().branchId, u"branch-main"_s);
    EXPECT_EQ(draft().type, SaleType::cash);
    EXPECT_EQ(draft().paymentMethodId, u"cash"_s);
    EXPECT_EQ(draft().paymentMethodName, u"نقدي"_s);
    EXPECT_TRUE(draft().isDraft);
    EXPECT_EQ(draft().shiftId, activeShift()->id);
    EXPECT_EQ(draft().cashierUserId, u"user-1"_s);
    EXPECT_EQ(draft().cashierName, u"مدير النظام"_s);
    EXPECT_TRUE(draft().items.isEmpty());
    EXPECT_FALSE(draft().dueDate);
}

// Only the id goes missing with the customer: the default name stays, so whatever reads customerId
// has to allow for an empty one. No shift is open here either, and starting a draft does not need
// one.
TEST_F(SaleDraft, WithoutACashCustomerTheDraftHasNoCustomerId) {
    ASSERT_TRUE(customers().deleteCustomer(u"cash-customer"_s));
    sales().startNewInvoice();
    EXPECT_FALSE(draft().customerId);
    EXPECT_EQ(draft().customerName, u"عميل نقدي"_s);
    EXPECT_FALSE(draft().shiftId);
}

TEST_F(SaleDraft, AmountsFollowLinesTaxAndPayment) {
    sales().addProduct(tea);
    const QString line = draft().items.first().id;
    // The line is worth 3 × 2500 = 7500, and 7500 − 500 + 1000 gives the total of 8000. The
    // subtotal stays before discount and tax. A cash draft counts as paid in full, so the paid
    // amount follows the total.
    sales().updateQuantity(line, 3);
    sales().updateDiscount(line, 500);
    sales().updateTax(1000);
    EXPECT_EQ(draft().subtotal, 7500);
    EXPECT_EQ(draft().discount, 500);
    EXPECT_EQ(draft().total, 8000);
    EXPECT_EQ(draft().paidAmount, 8000);

    sales().setPaymentMethod(u"credit"_s, u"آجل"_s);
    EXPECT_EQ(draft().paidAmount, 0);
    EXPECT_EQ(draft().dueDate, env.clock().now() + std::chrono::days(30));

    // The clock moves so that a due date worked out afresh would differ from the one kept. The
    // 10000 paid is cut to the total of 8000.
    env.clock().advance(std::chrono::days(2));
    sales().updatePaidAmount(10000);
    EXPECT_EQ(draft().paidAmount, 8000);
    EXPECT_TRUE(draft().isPaidAmountManual);
    // A credit choice again keeps the due date it has and drops the hand-entered amount.
    sales().setPaymentMethod(u"credit"_s, u"آجل"_s);
    EXPECT_EQ(draft().dueDate, env.clock().now() - std::chrono::days(2) + std::chrono::days(30));
    EXPECT_EQ(draft().paidAmount, 0);

    // The amount has to be entered again because the credit choice just cleared it. When the total
    // then falls to 6500, the amount paid by hand is pulled down with it.
    sales().updatePaidAmount(10000);
    sales().updateUnitPrice(line, 2000);  // 3 × 2000 − 500 + 1000
    EXPECT_EQ(draft().total, 6500);
    EXPECT_EQ(draft().paidAmount, 6500);

    // Leaving credit undoes what credit brought: the due date goes, and the paid amount follows
    // the total again.
    sales().setPaymentMethod(u"card"_s, u"بطاقة"_s);
    EXPECT_FALSE(draft().isPaidAmountManual);
    EXPECT_FALSE(draft().dueDate);
    EXPECT_EQ(draft().paidAmount, 6500);
}

TEST_F(SaleDraft, LineValuesAreHeldWithinTheirBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(SalesController&, const QString&)> edit;
        int quantity;
        double unitPrice;
        double discount;
    };
    // Every row starts from two teas, quantity 2 at 2500. Quantities below 1 become 1, a negative
    // price or discount becomes 0, and a discount stops at the line's worth, 2 × 2500 = 5000. A
    // price that is not a number is ignored, so the old price stays.
    const Case cases[] = {
        {"quantity 0", [](auto& s, auto& id) { s.updateQuantity(id, 0); }, 1, 2500, 0},
        {"negative quantity", [](auto& s, auto& id) { s.updateQuantity(id, -4); }, 1, 2500, 0},
        {"negative price", [](auto& s, auto& id) { s.updateUnitPrice(id, -5); }, 2, 0, 0},
        {"price not a number", [=](auto& s, auto& id) { s.updateUnitPrice(id, nan); }, 2, 2500, 0},
        {"negative discount", [](auto& s, auto& id) { s.updateDiscount(id, -3); }, 2, 2500, 0},
        {"discount above the line", [](auto& s, auto& id) { s.updateDiscount(id, 9000); }, 2, 2500,
         5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sales().startNewInvoice();
        sales().addProduct(tea);
        sales().addProduct(tea);
        c.edit(sales(), draft().items.first().id);
        const SaleItem& line = draft().items.first();
        EXPECT_EQ(line.quantity, c.quantity);
        EXPECT_EQ(line.unitPrice, c.unitPrice);
        EXPECT_EQ(line.discount, c.discount);
        EXPECT_GE(draft().total, 0);
    }
}

TEST_F(SaleDraft, ADiscountNeverTakesALineOrTheTotalBelowZero) {
    sales().addProduct(tea);
    const QString line = draft().items.first().id;
    sales().updateQuantity(line, 3);
    // Before the quantity drops, the total is 7500 − 7000 + 1000 = 1500, which also caps the 5000
    // paid. At two teas the discount shrinks from 7000 to 5000, the line comes to 0, and only the
    // tax of 1000 is left to pay.
    sales().updateDiscount(line, 7000);
    sales().updateTax(1000);
    sales().updatePaidAmount(5000);
    sales().updateQuantity(line, 2);  // the line is now worth 5000
    EXPECT_EQ(draft().items.first().discount, 5000);
    EXPECT_EQ(draft().discount, 5000);
    EXPECT_EQ(draft().total, 1000);
    EXPECT_EQ(draft().paidAmount, 1000);
}

TEST_F(SaleDraft, LinesKeepTheirOwnIds) {
    sales().addProduct(tea);
    sales().addProduct(coffee);
    sales().addProduct(tea);  // a second tea raises the first line
    ASSERT_EQ(draft().items.size(), 2);
    EXPECT_EQ(draft().items[0].quantity, 2);
    EXPECT_EQ(draft().items[0].id, u"sale-item-p-tea-0"_s);
    EXPECT_EQ(draft().items[1].id, u"sale-item-p-coffee-1"_s);

    // Moving a line to another product and adding that product again never makes two lines
    // of one id.
    sales().replaceItemProduct(u"sale-item-p-coffee-1"_s, tea);
    // The coffee line holds tea at this point but keeps its old id, since replacing a product
    // never renames a line. The tea added last gets the suffix 2 although just one line is left,
    // so the suffix is not simply the line count.
    sales().removeItem(u"sale-item-p-tea-0"_s);
    sales().replaceItemProduct(u"sale-item-p-coffee-1"_s, coffee);
    sales().addProduct(tea);
    QStringList ids;
    for (const SaleItem& item : draft().items) ids << item.id;
    EXPECT_EQ(ids, (QStringList{u"sale-item-p-coffee-1"_s, u"sale-item-p-tea-2"_s}));
    const SaleItem& moved = draft().items.first();
    EXPECT_EQ(moved.productName, u"قهوة"_s);
    EXPECT_EQ(moved.unitPrice, 4000);
}

TEST_F(SaleDraft, TheCounterCartReplacesWhateverTheDraftHeld) {
    openShift();
    sales().addProduct(coffee);
    sales().updateTax(700);
    // The tea is priced at 2400 here against 2500 in the catalog, which shows whose price wins: 2
    // × 2400 + 4000 = 8800. The coffee and the tax of 700 entered before must leave no trace in
    // that total.
    const QList<CartItem> cart = {CartItem{tea, 2, 2400}, CartItem{coffee, 1, 4000}};

    struct Case {
        QString label;
        OrderType orderType;
        std::optional<QString> customerId;
        QString customerName;
        SaleType saleType;
    };
    // A label that is a listed customer's name picks that customer; an unknown label falls back to
    // the cash customer. The second row runs on the draft the first one left, so replacing a
    // counter draft is covered too.
    const Case cases[] = {
        {u"علي"_s, OrderType::app, u"customer-9"_s, u"علي"_s, SaleType::delivery},
        {u"زبون جديد"_s, OrderType::dineIn, u"cash-customer"_s, u"عميل نقدي"_s, SaleType::dineIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        sales().createDraftFromPos(cart, c.label, c.orderType);
        EXPECT_EQ(draft().customerId, c.customerId);
        EXPECT_EQ(draft().customerName, c.customerName);
        EXPECT_EQ(draft().type, c.saleType);
        ASSERT_EQ(draft().items.size(), 2);
        EXPECT_EQ(draft().items[0].id, u"sale-item-p-tea"_s);
        EXPECT_EQ(draft().items[0].quantity, 2);
        EXPECT_EQ(draft().items[0].unitPrice, 2400);  // the cart's price, not today's
        EXPECT_EQ(draft().tax, 0);
        EXPECT_EQ(draft().subtotal, 8800);
        EXPECT_EQ(draft().total, 8800);
        EXPECT_EQ(draft().paidAmount, 8800);
        EXPECT_EQ(draft().invoiceNumber, u"SAL-20260419-0001"_s);
    }

    // With no cash customer to fall back on, the label itself is kept as the name and the id stays
    // empty.
    ASSERT_TRUE(customers().deleteCustomer(u"cash-customer"_s));
    sales().createDraftFromPos(cart, u"زبون جديد"_s, OrderType::cash);
    EXPECT_FALSE(draft().customerId);
    EXPECT_EQ(draft().customerName, u"زبون جديد"_s);
}

TEST_F(SaleDraft, HeaderEditsSetTheirFieldOnly) {
    sales().addProduct(tea);
    sales().setSaleType(SaleType::dineIn);
    sales().setCustomer(ali);
    // Passing no customer leaves the chosen one in place rather than clearing it, as the checks on
    // customer-9 below show.
    sales().setCustomer(std::nullopt);
    sales().updateNote(u"  بدون سكر \n"_s);
    const TimePoint due = localTime(2026, 5, 1);
    sales().updateDueDate(due);
    EXPECT_EQ(draft().type, SaleType::dineIn);
    EXPECT_EQ(draft().customerId, u"customer-9"_s);
    EXPECT_EQ(draft().customerName, u"علي"_s);
    EXPECT_EQ(draft().note, u"بدون سكر"_s);
    EXPECT_EQ(draft().dueDate, due);
    EXPECT_EQ(draft().total, 2500);
}

TEST_F(SaleDraft, HoldingKeepsTheDraftInTheListAndStartsANewOne) {
    openShift();
    // A draft without lines is not held, and the refusal adds nothing to the list.
    EXPECT_FALSE(sales().saveCurrentDraftSnapshot());
    EXPECT_TRUE(sales().storedSales().isEmpty());

    sales().addProduct(coffee);
    sales().setCustomer(ali);
    sales().setPaymentMethod(u"credit"_s, u"آجل"_s);
    // These copies are taken before holding, because holding replaces the current draft with a new
    // one.
    const Sale before = draft();
    const WorkShift shiftBefore = *activeShift();
    const auto movementsBefore = movements().stored();
    const auto auditBefore = auditLog().stored();
    env.clock().advance(std::chrono::minutes(5));
    ASSERT_TRUE(sales().saveCurrentDraftSnapshot());

    ASSERT_EQ(sales().storedSales().size(), 1);
    const Sale held = sales().storedSales().first();
    EXPECT_EQ(held.id, u"draft-saved-1"_s);
    EXPECT_TRUE(held.isDraft);
    EXPECT_EQ(held.createdAt, env.clock().now());
    EXPECT_EQ(held.invoiceNumber, before.invoiceNumber);
    EXPECT_EQ(held.items, before.items);
    EXPECT_EQ(held.total, 4000);
    EXPECT_EQ(held.customerId, u"customer-9"_s);
    EXPECT_EQ(draft().invoiceNumber, u"SAL-20260419-0002"_s);
    EXPECT_TRUE(draft().items.isEmpty());

    // A held draft is not a sale: nothing outside the list changes.
    EXPECT_EQ(stockOf(coffee.id), 3);
    EXPECT_EQ(balanceOf(ali.id), 0);
    EXPECT_EQ(*activeShift(), shiftBefore);
    EXPECT_EQ(movements().stored(), movementsBefore);
    EXPECT_EQ(auditLog().stored(), auditBefore);
    EXPECT_TRUE(test::storedJournal(*container).isEmpty());

    // The number 0002 comes out again after the restart because the held draft, read back from the
    // store, still counts as an entry.
    restart();
    ASSERT_EQ(sales().storedSales().size(), 1);
    EXPECT_EQ(sales().storedSales().first(), held);
    EXPECT_EQ(draft().invoiceNumber, u"SAL-20260419-0002"_s);
}

TEST_F(SaleDraft, NumbersCountEveryEntryOfTheListRecordedOrHeld) {
    openShift();
    for (int i = 0; i < 3; ++i) {
        sales().addProduct(tea);
        // The middle round holds its draft instead of recording it, giving sale-1, draft-saved-2
        // and sale-2. Three entries are listed, so the next invoice number ends in 0004.
        if (i == 1) {
            ASSERT_TRUE(sales().saveCurrentDraftSnapshot());
        } else {
            ASSERT_TRUE(sales().saveCurrentSaleAndReturn());
        }
    }
    EXPECT_EQ(draft().invoiceNumber, u"SAL-20260419-0004"_s);
    sales().addProduct(tea);
    ASSERT_TRUE(sales().saveCurrentSaleAndReturn());
    EXPECT_EQ(draft().invoiceNumber, u"SAL-20260419-0005"_s);
    sales().addProduct(tea);
    ASSERT_TRUE(sales().saveCurrentDraftSnapshot());
    // A held draft takes its id from the place in the whole list, here the fifth, while sale ids
    // count recorded sales alone and have only reached sale-3.
    EXPECT_EQ(sales().storedSales().first().id, u"draft-saved-5"_s);
    EXPECT_EQ(draft().invoiceNumber, u"SAL-20260419-0006"_s);

    QStringList ids;
    for (const Sale& s : sales().storedSales()) ids << s.id;
    EXPECT_EQ(ids, (QStringList{u"draft-saved-5"_s, u"sale-3"_s, u"sale-2"_s, u"draft-saved-2"_s,
                                u"sale-1"_s}));
    EXPECT_EQ(container->read(salesInvoicesProvider).page(0, 100), sales().storedSales());

    restart();
    QStringList restored;
    for (const Sale& s : sales().storedSales()) restored << s.id;
    EXPECT_EQ(restored, ids);
}

}  // namespace
}  // namespace dovrel
