/*
 * Builds new drafts and their lines from values handed in, without reading a clock or a store. The
 * overloads that take the customer list choose a customer and pass it to the overload that takes a
 * pointer, and both kinds of draft start in draftWithCustomer. Amounts are left for recalculated
 * to work out.
 */
#include "features/sales_invoice/domain/sale_drafts.h"

#include "features/sales_invoice/domain/sale_ids.h"
#include "shared/models/cash_customer_label.h"

#include <algorithm>

namespace dovrel {

namespace {

// The result points into the list given, so it holds only while that list lives unchanged. Null
// when no customer fits.
const Customer* firstWhere(const QList<Customer>& customers, auto predicate) {
    const auto it = std::find_if(customers.cbegin(), customers.cend(), [&](const Customer& c) {
        return c.type != CustomerType::supplier && predicate(c);
    });
    return it == customers.cend() ? nullptr : &*it;
}

const Customer* cashCustomerOf(const QList<Customer>& customers) {
    return firstWhere(customers, [](const Customer& c) { return c.id == SaleIds::cashCustomerId; });
}

// nameWithout is used only when customer is null; a chosen customer's own name wins over it.
Sale draftWithCustomer(const SaleDraftContext& context, const Customer* customer,
                       const QString& nameWithout) {
    Sale draft;
    draft.id = Sale::draftId;
    draft.invoiceNumber = context.invoiceNumber;
    draft.createdAt = context.createdAt;
    if (customer) draft.customerId = customer->id;
    draft.customerName = customer ? customer->name : nameWithout;
    draft.branchId = context.branchId;
    draft.type = SaleType::cash;
    draft.paymentMethodId = SaleIds::cashPaymentId;
    draft.paymentMethodName = SaleIds::cashPaymentName;
    draft.isDraft = true;
    draft.shiftId = context.shiftId;
    draft.cashierUserId = context.cashierUserId;
    draft.cashierName = context.cashierName;
    return draft;
}

}  // namespace

Sale emptyDraft(const SaleDraftContext& context, const QList<Customer>& customers) {
    return emptyDraft(context, cashCustomerOf(customers));
}

Sale emptyDraft(const SaleDraftContext& context, const Customer* cashCustomer) {
    return draftWithCustomer(context, cashCustomer, cashCustomerLabel);
}

Sale draftFromCart(const SaleDraftContext& context, const QList<Customer>& customers,
                   const QList<CartItem>& cart, const QString& customerLabel, OrderType orderType) {
    const Customer* customer =
        firstWhere(customers, [&](const Customer& c) { return c.name == customerLabel; });
    // Falling back also changes the name: an unmatched label gives way to the cash customer's name
    // and stays only when that customer is missing too.
    if (!customer) customer = cashCustomerOf(customers);
    return draftFromCart(context, customer, cart, customerLabel, orderType);
}

Sale draftFromCart(const SaleDraftContext& context, const Customer* customer,
                   const QList<CartItem>& cart, const QString& customerLabel, OrderType orderType) {
    Sale draft = draftWithCustomer(context, customer, customerLabel);
    // Replaces the cash type set by draftWithCustomer; the payment method stays cash.
    draft.type = saleTypeOf(orderType);
    for (const CartItem& item : cart) {
        // The line id comes from the product: product "7" gives "sale-item-7".
        SaleItem line = saleLineFor(item.product, SaleIds::linePrefix + item.product.id);
        // The cart's quantity and price replace the 1 and the list price that saleLineFor sets.
        line.quantity = item.quantity;
        line.unitPrice = item.unitPrice;
        draft.items.append(std::move(line));
    }
    return draft;
}

SaleItem saleLineFor(const Product& product, const QString& lineId) {
    SaleItem line;
    line.id = lineId;
    line.productId = product.id;
    line.productName = product.nameAr;
    line.unitName = product.unitNameAr;
    line.quantity = 1;
    line.unitPrice = product.price;
    line.discount = 0;
    return line;
}

}  // namespace dovrel
