#pragma once

#include "features/customers/domain/customers_state.h"

#include <QList>

namespace dovrel {

// The customers the customers screen lists, in list order: of the filter's type (any without
// one), matching the trimmed search text in name, phone, notes, address or WhatsApp number
// (ignoring case), and active unless inactive ones are shown.
QList<Customer> filterCustomers(const CustomersState& state);
// The same as positions in state.customers: nothing is copied per keystroke.
QList<qsizetype> filterCustomerRows(const CustomersState& state);

// Customers that sales may pick (cash and customer types), active or not, in list order.
QList<Customer> salesCustomersOf(const QList<Customer>& customers);
// Suppliers, active or not, in list order.
QList<Customer> suppliersOf(const QList<Customer>& customers);

}  // namespace dovrel
