#pragma once

#include "core/utils/date_time.h"
#include "shared/models/cart_item.h"
#include "shared/models/customer.h"
#include "shared/models/order_type.h"
#include "shared/models/sale.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// What a new draft takes from the moment it is made.
struct SaleDraftContext {
    QString invoiceNumber{};
    TimePoint createdAt{};
    QString branchId{};
    std::optional<QString> shiftId{};
    std::optional<QString> cashierUserId{};
    std::optional<QString> cashierName{};
};

// Both pick among the customers that sales may name: suppliers in the list are passed over.

// An empty cash draft for the cash customer of the list; without one, no customer id and the
// cash customer's label as name. Amounts are 0.
Sale emptyDraft(const SaleDraftContext& context, const QList<Customer>& customers);

// A cash draft of the cart lines at their cart prices, without discount or tax, for the first
// customer named exactly like the label, else the cash customer, else no id and the label.
// Not recalculated.
Sale draftFromCart(const SaleDraftContext& context, const QList<Customer>& customers,
                   const QList<CartItem>& cart, const QString& customerLabel, OrderType orderType);

// The same with the customer already chosen (null: no id and the label as name).
Sale draftFromCart(const SaleDraftContext& context, const Customer* customer,
                   const QList<CartItem>& cart, const QString& customerLabel, OrderType orderType);
// An empty draft for the given cash customer (null: no id and the cash customer's label).
Sale emptyDraft(const SaleDraftContext& context, const Customer* cashCustomer);

// One of the product at its price, with its Arabic names.
SaleItem saleLineFor(const Product& product, const QString& lineId);

}  // namespace dovrel
