#pragma once

#include "core/utils/date_time.h"
#include "shared/models/sale_item.h"
#include "shared/models/sale_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

struct Sale {
    // invoiceNumber and branchId are always kept; dueDate can be cleared with clearDueDate.
    struct Changes {
        std::optional<QString> id;
        std::optional<TimePoint> createdAt;
        std::optional<QString> customerId;
        std::optional<QString> customerName;
        std::optional<SaleType> type;
        std::optional<QList<SaleItem>> items;
        std::optional<double> subtotal, discount, tax, total;
        std::optional<QString> note;
        std::optional<QString> paymentMethodId, paymentMethodName;
        std::optional<double> paidAmount;
        std::optional<bool> isPaidAmountManual;
        std::optional<bool> isDraft;
        std::optional<QString> shiftId, cashierUserId, cashierName;
        std::optional<TimePoint> dueDate;
        bool clearDueDate = false;
    };

    static inline const QString draftId = QStringLiteral("draft-sale");

    QString id;
    QString invoiceNumber;
    TimePoint createdAt{};
    std::optional<QString> customerId;
    QString customerName;
    QString branchId;
    SaleType type = SaleType::cash;
    QList<SaleItem> items;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double total = 0;
    QString note;
    QString paymentMethodId;
    QString paymentMethodName;
    double paidAmount = 0;
    bool isPaidAmountManual = false;
    bool isDraft = true;
    std::optional<QString> shiftId;
    std::optional<QString> cashierUserId;
    std::optional<QString> cashierName;
    std::optional<TimePoint> dueDate;

    Sale copyWith(const Changes& c) const;

    friend bool operator==(const Sale&, const Sale&) = default;
};

}  // namespace dovrel
