/*
 * Describes a payment method as a plain value, compared field by field.
 */
#pragma once

#include <QString>

namespace dovrel {

struct PaymentMethod {
    QString id;
    QString name;
    bool isCash = false;

    friend bool operator==(const PaymentMethod&, const PaymentMethod&) = default;
};

}  // namespace dovrel
