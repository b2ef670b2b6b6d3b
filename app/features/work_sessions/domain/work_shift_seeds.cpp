/*
 * Builds one fixed closed shift whose figures agree with each other, so a changed amount needs the
 * others adjusted.
 */
#include "features/work_sessions/domain/work_shift_seeds.h"

namespace dovrel {

WorkShift seedWorkShift() {
    WorkShift s;
    s.id = QStringLiteral("shift-seed-1");
    s.shiftNumber = QStringLiteral("SHF-20260418-0001");
    s.userId = QStringLiteral("user-1");
    s.userName = QStringLiteral("مدير النظام");
    s.branchId = QStringLiteral("branch-main");
    s.openedAt = localTime(2026, 4, 18, 9, 0);
    s.closedAt = localTime(2026, 4, 18, 20, 0);
    s.openingBalance = 250000;
    s.status = WorkShiftStatus::closed;
    // Matches expectedBalance(): 250000 opening + 1450 cash + 1000 receipts - 350 payments =
    // 252100. The count equals it, hence difference 0 and closed.
    s.expectedClosingBalance = 252100;
    s.actualClosingBalance = 252100;
    s.difference = 0;
    s.totalSales = 1450;
    s.cashSales = 1450;
    s.creditSales = 0;
    s.receiptsTotal = 1000;
    s.paymentsTotal = 350;
    s.transactionsCount = 3;
    s.notes = QStringLiteral("وردية مستقرة بدون فرق.");
    return s;
}

}  // namespace dovrel
