/*
 * Maps box types to their stored names and back. The reverse lookup runs the forward switch over
 * the list of types, so the spellings exist once.
 */
#include "features/cash_boxes/domain/cash_box_type.h"

namespace dovrel {

QString cashBoxTypeName(CashBoxType type) {
    switch (type) {
        case CashBoxType::main: return QStringLiteral("main");
        case CashBoxType::branch: return QStringLiteral("branch");
        case CashBoxType::cashier: return QStringLiteral("cashier");
        case CashBoxType::bank: return QStringLiteral("bank");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("branch");
}

// The match is exact: "Main" gives nullopt.
std::optional<CashBoxType> cashBoxTypeFromName(const QString& name) {
    for (const CashBoxType type : allCashBoxTypes) {
        if (cashBoxTypeName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace dovrel
