/*
 * Picks customers out of a list without changing their order. The screen's filter works on
 * positions, and the variant that returns customers copies from those positions, so both follow
 * the same rule. The sales and supplier lists split customers by type alone, each customer falling
 * into exactly one of them.
 */
#include "features/customers/domain/customer_filter.h"

namespace dovrel {

namespace {

// Compared in place: no lower-cased copy of every field of every customer per keystroke.
bool has(const QString& field, const QString& query) {
    return field.contains(query, Qt::CaseInsensitive);
}

// A field that is not set matches no query.
bool has(const std::optional<QString>& field, const QString& query) {
    return field && has(*field, query);
}

bool matchesSearch(const Customer& c, const QString& query) {
    if (query.isEmpty()) return true;
    return has(c.name, query) || has(c.phone, query) || has(c.notes, query) ||
           has(c.address, query) || has(c.whatsapp, query);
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

QList<qsizetype> filterCustomerRows(const CustomersState& state) {
    // Text of spaces only trims to an empty query, which matches every customer.
    const QString query = state.searchQuery.trimmed().toLower();
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < state.customers.size(); ++i) {
        const Customer& c = state.customers[i];
        // The type is compared first, so customers of another type cost no text search.
        if ((!state.filterType || *state.filterType == c.type) && matchesSearch(c, query) &&
            (state.showInactive || c.isActive)) {
            rows.append(i);
        }
    }
    return rows;
}

QList<Customer> filterCustomers(const CustomersState& state) {
    QList<Customer> kept;
    // The positions come from this same state, so each is in range.
    for (const qsizetype i : filterCustomerRows(state)) kept.append(state.customers[i]);
    return kept;
}

QList<Customer> salesCustomersOf(const QList<Customer>& customers) {
    return where(customers, [](const Customer& c) { return c.type != CustomerType::supplier; });
}

QList<Customer> suppliersOf(const QList<Customer>& customers) {
    return where(customers, [](const Customer& c) { return c.type == CustomerType::supplier; });
}

}  // namespace dovrel
