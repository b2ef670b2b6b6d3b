#pragma once

#include "core/utils/date_time.h"
#include "features/work_sessions/domain/work_shift_status.h"

#include <QString>

#include <optional>

namespace dovrel {

// One cashier's period at the till, from the opening count to the closing count.
struct WorkShift {
    // Only what changes after opening; a value not given keeps the old one.
    struct Changes {  // "{}" lets callers name only the fields they change
        std::optional<WorkShiftStatus> status{};
        std::optional<TimePoint> closedAt{};
        std::optional<double> expectedClosingBalance{};
        std::optional<double> actualClosingBalance{};
        std::optional<double> difference{};
        std::optional<double> totalSales{};
        std::optional<double> cashSales{};
        std::optional<double> creditSales{};
        std::optional<double> receiptsTotal{};
        std::optional<double> paymentsTotal{};
        std::optional<int> transactionsCount{};
        std::optional<QString> notes{};
    };

    QString id;           // "shift-" and the microseconds since the epoch at opening
    QString shiftNumber;  // SHF-yyyyMMdd-NNNN
    QString userId;
    QString userName;
    QString branchId;
    TimePoint openedAt{};
    double openingBalance = 0;
    WorkShiftStatus status = WorkShiftStatus::open;
    std::optional<TimePoint> closedAt;
    double expectedClosingBalance = 0;
    std::optional<double> actualClosingBalance;  // the closing count
    double difference = 0;                       // counted minus expected
    double totalSales = 0;
    double cashSales = 0;  // paid on the shift's sales, whatever the payment method
    double creditSales = 0;
    double receiptsTotal = 0;
    double paymentsTotal = 0;
    int transactionsCount = 0;
    std::optional<QString> notes;

    WorkShift copyWith(const Changes& c) const {
        WorkShift out = *this;
        if (c.status) out.status = *c.status;
        if (c.closedAt) out.closedAt = c.closedAt;
        if (c.expectedClosingBalance) out.expectedClosingBalance = *c.expectedClosingBalance;
        if (c.actualClosingBalance) out.actualClosingBalance = c.actualClosingBalance;
        if (c.difference) out.difference = *c.difference;
        if (c.totalSales) out.totalSales = *c.totalSales;
        if (c.cashSales) out.cashSales = *c.cashSales;
        if (c.creditSales) out.creditSales = *c.creditSales;
        if (c.receiptsTotal) out.receiptsTotal = *c.receiptsTotal;
        if (c.paymentsTotal) out.paymentsTotal = *c.paymentsTotal;
        if (c.transactionsCount) out.transactionsCount = *c.transactionsCount;
        if (c.notes) out.notes = c.notes;
        return out;
    }

    // The cash that ought to be in the drawer.
    double expectedBalance() const {
        return openingBalance + cashSales + receiptsTotal - paymentsTotal;
    }

    friend bool operator==(const WorkShift&, const WorkShift&) = default;
};

}  // namespace dovrel
