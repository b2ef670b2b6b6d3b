#pragma once

#include "core/utils/date_time.h"
#include "shared/models/sale_figures.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace dovrel {

// A recorded sale as the sales report lists it.
struct SalesReportRow {
    QString id;
    QString number;
    QString customerId;
    QString customerName;
    QString branchId;
    QString type;  // the stored value name: cash, dineIn, delivery
    QString paymentMethodName;
    TimePoint createdAt{};
    std::optional<TimePoint> dueDate;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double paidAmount = 0;
    double total = 0;

    // What is still owed on it; a sale paid above its total owes nothing.
    double remaining() const { return std::max(0.0, total - paidAmount); }

    friend bool operator==(const SalesReportRow&, const SalesReportRow&) = default;
};

// The sums over every sale that passes the filters.
struct SalesReportFigures {
    std::int64_t count = 0;
    double subtotalSum = 0;
    double discountSum = 0;
    double taxSum = 0;
    double totalSum = 0;
    double linesGross = 0;  // unit price × quantity of every line

    double averageTotal() const { return count == 0 ? 0 : totalSum / static_cast<double>(count); }
    double estimatedProfit() const { return totalSum - linesGross * estimatedCostShare; }
};

// Where the next page of a newest-first list starts: below this creation time and row.
struct ReportRowKey {
    QString createdAt;
    std::int64_t row = 0;
};

struct SalesReportPage {
    QList<SalesReportRow> rows;
    std::optional<ReportRowKey> next;  // none: nothing more
};

}  // namespace dovrel
