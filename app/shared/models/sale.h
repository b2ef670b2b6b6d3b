/*
 * Models one sale, draft or not, with its lines, amounts, payment and cashier details; the figures
 * are stored rather than computed from the items, so whoever changes the items has to update them
 * as well.
 */
#pragma once

#include "core/utils/date_time.h"
#include "shared/models/sale_item.h"
#include "shared/models/sale_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

struct Sale {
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

    // Amounts are compared exactly, so two sales that differ only by a rounding error count as
    // unequal.
    friend bool operator==(const Sale&, const Sale&) = default;
};

}  // namespace dovrel
