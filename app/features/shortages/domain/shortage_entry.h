#pragma once

#include "core/utils/date_time.h"
#include "features/shortages/domain/shortage_status.h"

#include <QString>

#include <optional>

namespace dovrel {

// One shortage or preparation request: an item that ran short or that a branch needs
// prepared.
struct ShortageEntry {
    QString id;
    QString entryNumber;                // SHR-yyyyMMdd-NNNN
    std::optional<QString> productId;   // none for an item typed by hand
    QString itemName;
    int quantity = 0;
    bool isManualItem = false;
    QString branchId;
    std::optional<QString> supplierId;
    std::optional<QString> supplierName;  // copied when the entry was saved
    ShortageStatus status = ShortageStatus::fresh;
    QString notes;
    TimePoint createdAt{};
    std::optional<QString> createdBy;

    friend bool operator==(const ShortageEntry&, const ShortageEntry&) = default;
};

// "مادة يدوية" for a typed item, else "منتج موجود".
QString shortageSourceLabel(const ShortageEntry& entry);

}  // namespace dovrel
