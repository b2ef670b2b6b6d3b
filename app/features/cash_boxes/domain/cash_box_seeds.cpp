/*
 * Builds the fixed demo records from literals, so repeated calls return equal lists. The transfer
 * refers to boxes by the ids given in the box list, so an id changed in one place has to change in
 * the other. Balances are literals too, not worked out from the transfer.
 */
#include "features/cash_boxes/domain/cash_box_seeds.h"

namespace dovrel {

namespace {

// Leaves isActive and notes at the struct's defaults, so each seed box is active and has no notes.
// fromLatin1 suits the plain ASCII ids; the Arabic names must arrive as a QString.
CashBox box(const char* id, const QString& name, CashBoxType type,
            const std::optional<QString>& branchId, const char* accountId, double opening,
            double current, bool isPrimary) {
    CashBox b;
    b.id = QString::fromLatin1(id);
    b.name = name;
    b.type = type;
    b.branchId = branchId;
    b.accountId = QString::fromLatin1(accountId);
    b.openingBalance = opening;
    b.currentBalance = current;
    b.isPrimary = isPrimary;
    return b;
}

}  // namespace

// The bank box passes nullopt as its branch, since it belongs to none.
QList<CashBox> seedCashBoxes() {
    return {
        box("cashbox-main", QStringLiteral("الخزنة الرئيسية"), CashBoxType::main,
            QStringLiteral("branch-main"), "acc-cash-main", 250000, 252100, true),
        box("cashbox-mansour", QStringLiteral("خزنة المنصور"), CashBoxType::branch,
            QStringLiteral("branch-mansour"), "acc-cash-mansour", 120000, 121400, false),
        box("cashbox-karada", QStringLiteral("خزنة الكرادة"), CashBoxType::branch,
            QStringLiteral("branch-karada"), "acc-cash-karada", 90000, 93750, false),
        box("cashbox-zayouna", QStringLiteral("خزنة زيونة"), CashBoxType::branch,
            QStringLiteral("branch-zayouna"), "acc-cash-zayouna", 70000, 70000, false),
        box("cashbox-bank", QStringLiteral("الحساب البنكي"), CashBoxType::bank, std::nullopt,
            "acc-bank", 50000, 51500, false),
    };
}

QList<CashBoxTransfer> seedCashBoxTransfers() {
    CashBoxTransfer t;
    t.id = QStringLiteral("cash-transfer-seed-1");
    t.transferNumber = QStringLiteral("CBT-20260418-0001");
    t.fromCashBoxId = QStringLiteral("cashbox-main");
    t.toCashBoxId = QStringLiteral("cashbox-mansour");
    t.amount = 5000;
    t.branchId = QStringLiteral("branch-main");
    t.createdAt = localTime(2026, 4, 18, 9, 20);
    t.createdBy = QStringLiteral("admin");
    t.note = QStringLiteral("تجهيز خزنة فرع المنصور");
    return {t};
}

}  // namespace dovrel
