#pragma once

#include "shared/models/customer.h"

#include <QString>

#include <optional>

namespace dovrel {

// What stops a debt payment from being saved, by field; money compared at `decimals` digits.
struct SettlementCheck {
    std::optional<QString> customer;
    std::optional<QString> amount;
    std::optional<double> value;  // the amount read, when it passed

    bool passed() const { return !customer && !amount; }
};

// A customer must be chosen; the amount must read as a number above zero and, while the
// customer owes something, must not exceed it.
SettlementCheck checkSettlement(const std::optional<Customer>& customer, const QString& amountText,
                                int decimals);

}  // namespace dovrel
