#pragma once

#include "core/utils/date_time.h"
#include "features/reports/domain/sales_report.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

// A recorded purchase as the purchases report lists it; `quantity` is the units of all its lines.
struct PurchasesReportRow {
    QString id;
    QString number;
    QString supplierName;
    QString branchId;
    TimePoint createdAt{};
    std::int64_t quantity = 0;
    double subtotal = 0;
    double total = 0;

    friend bool operator==(const PurchasesReportRow&, const PurchasesReportRow&) = default;
};

struct PurchasesReportFigures {
    std::int64_t count = 0;
    double totalSum = 0;
    std::int64_t totalQuantity = 0;

    double averageTotal() const { return count == 0 ? 0 : totalSum / static_cast<double>(count); }
};

struct PurchasesReportPage {
    QList<PurchasesReportRow> rows;
    std::optional<ReportRowKey> next;
};

}  // namespace dovrel
