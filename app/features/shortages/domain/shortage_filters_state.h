#pragma once

#include "features/shortages/domain/shortage_status.h"

#include <QString>

#include <optional>

namespace dovrel {

// The shortages screen's filters, shared by its list and its report; none means "every".
struct ShortageFiltersState {
    QString search;
    std::optional<QString> branchId;
    std::optional<ShortageStatus> status;
    std::optional<QString> supplierId;

    friend bool operator==(const ShortageFiltersState&, const ShortageFiltersState&) = default;
};

}  // namespace dovrel
