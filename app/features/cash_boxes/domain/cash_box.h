#pragma once

#include "features/cash_boxes/domain/cash_box_type.h"

#include <QString>

#include <optional>

namespace dovrel {

// A till or account where the store keeps money, tied to an account of the chart by id.
struct CashBox {
    QString id;
    QString name;
    CashBoxType type = CashBoxType::branch;
    std::optional<QString> branchId;
    QString accountId;
    double openingBalance = 0;
    double currentBalance = 0;
    bool isActive = true;
    std::optional<QString> notes;
    bool isPrimary = false;

    friend bool operator==(const CashBox&, const CashBox&) = default;
};

}  // namespace dovrel
