/*
 * Pins down the rules of the plain data models: which language a product's name or category label
 * comes out in, how a line total is worked out, and what a copy keeps or replaces. The tests start
 * from one sample product, customer or line, vary a field or an argument, and compare the result
 * with values written out by hand.
 */
#include "shared/models/cart_item.h"
#include "shared/models/customer.h"
#include "shared/models/product.h"
#include "shared/models/sale.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

Product cola() {
    Product p;
    p.id = QStringLiteral("p-1");
    p.nameAr = QStringLiteral("كولا");
    p.nameEn = QStringLiteral("Cola");
    p.categoryId = QStringLiteral("drinks");
    p.price = 1000;
    return p;
}

TEST(Product, OnlyExactlyEnGivesTheEnglishName) {
    const Product p = cola();
    // Other capitals, a leading space, a region suffix and an empty code all fall back to Arabic,
    // so nothing may trim or normalise the code before it is compared.
    for (const QString& code : {QStringLiteral("ar"), QString(), QStringLiteral("EN"),
                                QStringLiteral(" en"), QStringLiteral("en_US")}) {
        EXPECT_EQ(p.displayName(code), p.nameAr) << code.toStdString();
    }
    EXPECT_EQ(p.displayName(QStringLiteral("en")), p.nameEn);
}

TEST(Product, CategoryLabelTakesTheFirstMatchingCategory) {
    const Product p = cola();
    const QList<ProductCategory> categories = {
        {QStringLiteral("food"), QStringLiteral("طعام"), QStringLiteral("Food")},
        {QStringLiteral("drinks"), QStringLiteral("مشروبات"), QStringLiteral("Drinks")},
        {QStringLiteral("drinks"), QStringLiteral("مكرر"), QStringLiteral("Duplicate")},
    };
    EXPECT_EQ(p.categoryLabel(QStringLiteral("ar"), categories), QStringLiteral("مشروبات"));
    EXPECT_EQ(p.categoryLabel(QStringLiteral("en"), categories), QStringLiteral("Drinks"));
    // With only the food entry left nothing matches drinks, and the label comes out empty; an
    // empty list ends the same way.
    EXPECT_EQ(p.categoryLabel(QStringLiteral("ar"), categories.mid(0, 1)), QString());
    EXPECT_EQ(p.categoryLabel(QStringLiteral("ar"), {}), QString());
}

TEST(SaleItem, TotalIsQuantityTimesPriceLessDiscountUnbounded) {
    struct Case {
        int quantity;
        double unitPrice;
        double discount;
        double expected;
    };
    // 3 × 2.5 − 1 gives 6.5, while 1 × 10 − 15 gives −5: a discount above the price is not clamped
    // to zero.
    for (const Case& c : {Case{3, 2.5, 1, 6.5}, Case{2, 1000, 0, 2000}, Case{1, 10, 15, -5},
                          Case{0, 99, 0, 0}}) {
        SaleItem item;
        item.quantity = c.quantity;
        item.unitPrice = c.unitPrice;
        item.discount = c.discount;
        EXPECT_DOUBLE_EQ(item.total(), c.expected);
    }
}

TEST(Customer, CopyWithKeepsIdentityAndContactFields) {
    Customer c;
    c.id = QStringLiteral("c-1");
    c.name = QStringLiteral("أحمد");
    c.phone = QStringLiteral("07701234567");
    c.type = CustomerType::supplier;
    c.balance = 500;
    c.whatsapp = QStringLiteral("9647701234567");
    c.notes = QStringLiteral("ملاحظة");
    c.branchId = QStringLiteral("branch-main");

    EXPECT_EQ(c.copyWith(), c);

    Customer::Changes all;
    all.name = QStringLiteral("علي");
    all.balance = -20;
    all.address = QStringLiteral("بغداد");
    all.lastTransactionAt = localTime(2026, 4, 19);
    all.isActive = false;
    // Starting from c makes the comparison cover the fields left out of the changes too, such as
    // phone and notes, which must come through untouched.
    Customer expected = c;
    expected.name = *all.name;
    expected.balance = *all.balance;
    expected.address = all.address;
    expected.lastTransactionAt = all.lastTransactionAt;
    expected.isActive = false;
    EXPECT_EQ(c.copyWith(all), expected);
}

TEST(CartItem, CopyWithKeepsTheUnitPriceTakenAtTheTime) {
    Product repriced = cola();
    repriced.price = 1250;  // the price changed after the product went into the cart
    // The product now costs 1250 but the line was priced at 1000, so a copy that took the price
    // from the product again would fail here.
    const CartItem item{repriced, 1, 1000};
    const CartItem copy = item.copyWith(4);
    EXPECT_EQ(copy.quantity, 4);
    EXPECT_EQ(copy.unitPrice, 1000);
    EXPECT_EQ(copy.product, repriced);
}

}  // namespace
}  // namespace dovrel
