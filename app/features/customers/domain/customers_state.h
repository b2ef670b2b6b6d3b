#pragma once

#include "shared/models/customer.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The customers and suppliers of the store with the customers screen's list filters.
struct CustomersState {
    // A value not given keeps the old one; clearFilterType empties the type filter.
    struct Changes {  // "{}" lets callers name only the fields they change
        std::optional<QList<Customer>> customers{};
        std::optional<QString> searchQuery{};
        std::optional<CustomerType> filterType{};
        std::optional<bool> showInactive{};
        bool clearFilterType = false;
    };

    QList<Customer> customers;
    QString searchQuery;                     // as typed; trimmed by the filter
    std::optional<CustomerType> filterType;  // none: every type
    bool showInactive = false;

    CustomersState copyWith(const Changes& c) const {
        CustomersState out = *this;
        if (c.customers) out.customers = *c.customers;
        if (c.searchQuery) out.searchQuery = *c.searchQuery;
        if (c.clearFilterType) {
            out.filterType.reset();
        } else if (c.filterType) {
            out.filterType = c.filterType;
        }
        if (c.showInactive) out.showInactive = *c.showInactive;
        return out;
    }

    friend bool operator==(const CustomersState&, const CustomersState&) = default;
};

}  // namespace dovrel
