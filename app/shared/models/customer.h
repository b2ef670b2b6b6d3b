/*
 * Holds a customer's data as a plain value, with a copy function that replaces chosen fields.
 */
#pragma once

#include "core/utils/date_time.h"
#include "shared/models/customer_type.h"

#include <QString>

#include <optional>

namespace dovrel {

struct Customer {
    // Only these can change; optional fields cannot be cleared through a copy.
    struct Changes {
        // An unset entry means "keep", so a change to 0 or false still counts.
        std::optional<QString> name;
        std::optional<double> balance;
        std::optional<QString> address;
        std::optional<TimePoint> lastTransactionAt;
        std::optional<bool> isActive;
    };

    QString id;
    QString name;
    QString phone;
    CustomerType type = CustomerType::customer;
    double balance = 0;
    std::optional<QString> whatsapp;
    std::optional<QString> address;
    std::optional<QString> notes;
    std::optional<QString> branchId;
    std::optional<TimePoint> lastTransactionAt;
    bool isActive = true;

    // With balance set to 0, the copy has balance 0 and every other field as before; this object
    // is untouched.
    Customer copyWith(const Changes& c = {}) const {
        Customer out = *this;
        if (c.name) out.name = *c.name;
        if (c.balance) out.balance = *c.balance;
        // Assigned as an optional, since the target is optional too.
        if (c.address) out.address = c.address;
        if (c.lastTransactionAt) out.lastTransactionAt = c.lastTransactionAt;
        if (c.isActive) out.isActive = *c.isActive;
        return out;
    }

    // Compares every field, with balance compared exactly.
    friend bool operator==(const Customer&, const Customer&) = default;
};

}  // namespace dovrel
