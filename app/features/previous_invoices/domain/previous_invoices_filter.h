#pragma once

#include "shared/models/sale_type.h"

#include <QDate>
#include <QString>

#include <optional>

namespace dovrel {

// The screen's filter; empty each time the screen opens.
struct PreviousInvoicesFilter {
    // "{}" lets callers name only the fields they set.
    QString search{};
    std::optional<QString> branchId{};
    std::optional<SaleType> type{};
    std::optional<QDate> from{};
    std::optional<QDate> to{};

    friend bool operator==(const PreviousInvoicesFilter&, const PreviousInvoicesFilter&) = default;
};

}  // namespace dovrel
