#include "features/customers/domain/customer_filter.h"

namespace dovrel {

namespace {

bool contains(const std::optional<QString>& field, const QString& query) {
    return field && field->toLower().contains(query);
}

bool matchesSearch(const Customer& c, const QString& query) {
    if (query.isEmpty()) return true;
    return c.name.toLower().contains(query) || c.phone.toLower().contains(query) ||
           contains(c.notes, query) || contains(c.address, query) || contains(c.whatsapp, query);
}

template <typename Keep>
QList<Customer> where(const QList<Customer>& customers, Keep keep) {
    QList<Customer> kept;
    for (const Customer& c : customers) {
        if (keep(c)) kept.append(c);
    }
    return kept;
}

}  // namespace

QList<Customer> filterCustomers(const CustomersState& state) {
    const QString query = state.searchQuery.trimmed().toLower();
    return where(state.customers, [&](const Customer& c) {
        return (!state.filterType || *state.filterType == c.type) && matchesSearch(c, query) &&
               (state.showInactive || c.isActive);
    });
}

QList<Customer> salesCustomersOf(const QList<Customer>& customers) {
    return where(customers, [](const Customer& c) { return c.type != CustomerType::supplier; });
}

QList<Customer> suppliersOf(const QList<Customer>& customers) {
    return where(customers, [](const Customer& c) { return c.type == CustomerType::supplier; });
}

}  // namespace dovrel
