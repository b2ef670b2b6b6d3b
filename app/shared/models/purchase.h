/*
 * Holds a purchase as a plain value: edits go through copyWith, which returns a changed copy and
 * leaves the original alone. Lines and money amounts are stored side by side and nothing here
 * derives one from the other, so a caller that replaces the items must pass a matching subtotal
 * and total too.
 */
#pragma once

#include "core/utils/date_time.h"
#include "shared/models/purchase_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

struct Purchase {
    // number, createdAt and branchId are always kept.
    struct Changes {
        std::optional<QString> id;
        // Unset means unchanged, so a supplier once set can be replaced but not taken away through
        // Changes.
        std::optional<QString> supplierId;
        std::optional<QString> supplierName;
        std::optional<QList<PurchaseItem>> items;
        std::optional<double> subtotal, total;
        std::optional<bool> isDraft;
    };

    static inline const QString draftId = QStringLiteral("draft-purchase");

    QString id;
    QString number;
    TimePoint createdAt{};
    std::optional<QString> supplierId;
    QString supplierName;
    QString branchId;
    QList<PurchaseItem> items;
    double subtotal = 0;
    double total = 0;
    bool isDraft = true;

    Purchase copyWith(const Changes& c) const {
        Purchase p = *this;
        if (c.id) p.id = *c.id;
        if (c.supplierId) p.supplierId = c.supplierId;
        if (c.supplierName) p.supplierName = *c.supplierName;
        if (c.items) p.items = *c.items;
        if (c.subtotal) p.subtotal = *c.subtotal;
        if (c.total) p.total = *c.total;
        if (c.isDraft) p.isDraft = *c.isDraft;
        return p;
    }

    friend bool operator==(const Purchase&, const Purchase&) = default;
};

}  // namespace dovrel
