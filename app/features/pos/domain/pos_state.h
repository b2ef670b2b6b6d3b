#pragma once

#include "features/pos/domain/held_invoice.h"
#include "features/products/domain/all_category.h"
#include "shared/models/cart_item.h"
#include "shared/models/cash_customer_label.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The counter: the cart being rung up, the held carts and what the grid and the cart panel
// show. Replaced whole on every change.
struct PosState {
    // A value not given keeps the old one; a set clear flag empties its field whatever is given.
    struct Changes {  // "{}" lets callers name only the fields they change
        std::optional<QList<CartItem>> cartItems{};
        std::optional<QList<HeldInvoice>> heldInvoices{};
        std::optional<QString> searchQuery{};
        std::optional<QString> selectedCategoryId{};
        std::optional<OrderType> orderType{};
        std::optional<QString> customerLabel{};
        std::optional<QString> selectedCartProductId{};
        std::optional<QString> quantityFocusProductId{};
        std::optional<int> quantityFocusRequestKey{};
        bool clearSelectedCartProductId = false;
        bool clearQuantityFocusProductId = false;
    };

    QList<CartItem> cartItems;
    QList<HeldInvoice> heldInvoices;  // newest first
    QString searchQuery;              // as typed
    QString selectedCategoryId = allCategoryId;
    OrderType orderType = OrderType::cash;
    QString customerLabel = cashCustomerLabel;
    std::optional<QString> selectedCartProductId;
    std::optional<QString> quantityFocusProductId;
    int quantityFocusRequestKey = 0;  // raised by each focus request, never lowered

    PosState copyWith(const Changes& c) const {
        PosState out = *this;
        if (c.cartItems) out.cartItems = *c.cartItems;
        if (c.heldInvoices) out.heldInvoices = *c.heldInvoices;
        if (c.searchQuery) out.searchQuery = *c.searchQuery;
        if (c.selectedCategoryId) out.selectedCategoryId = *c.selectedCategoryId;
        if (c.orderType) out.orderType = *c.orderType;
        if (c.customerLabel) out.customerLabel = *c.customerLabel;
        if (c.selectedCartProductId) out.selectedCartProductId = c.selectedCartProductId;
        if (c.quantityFocusProductId) out.quantityFocusProductId = c.quantityFocusProductId;
        if (c.quantityFocusRequestKey) out.quantityFocusRequestKey = *c.quantityFocusRequestKey;
        if (c.clearSelectedCartProductId) out.selectedCartProductId.reset();
        if (c.clearQuantityFocusProductId) out.quantityFocusProductId.reset();
        return out;
    }

    int totalItems() const {
        int sum = 0;
        for (const CartItem& item : cartItems) sum += item.quantity;
        return sum;
    }
    double subtotal() const {
        double sum = 0;
        for (const CartItem& item : cartItems) sum += item.quantity * item.unitPrice;
        return sum;
    }
    // What the footer shows is what the sale records: the counter grants no discount.
    double total() const { return subtotal(); }

    friend bool operator==(const PosState&, const PosState&) = default;
};

}  // namespace dovrel
