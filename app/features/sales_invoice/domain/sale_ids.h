#pragma once

#include <QString>

#include <cstdint>

namespace dovrel {

// Fixed ids and prefixes of sales.
struct SaleIds {
    static inline const QString cashCustomerId = QStringLiteral("cash-customer");
    static inline const QString cashPaymentId = QStringLiteral("cash");
    static inline const QString cashPaymentName = QStringLiteral("نقدي");
    static inline const QString creditPaymentId = QStringLiteral("credit");
    static inline const QString recordedPrefix = QStringLiteral("sale-");
    static inline const QString heldPrefix = QStringLiteral("draft-saved-");
    static inline const QString linePrefix = QStringLiteral("sale-item-");
    static inline const QString invoicePrefix = QStringLiteral("SAL");
};

// The number of a recorded sale's id or of a queued job's sale ("sale-12" → 12); 0 for
// anything else.
std::int64_t recordedSaleNumber(const QString& id);

}  // namespace dovrel
