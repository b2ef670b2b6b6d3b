/*
 * Gives each voucher type its stored name, Arabic label and number prefix, and finds a type by its
 * name.
 */
#include "shared/models/voucher_type.h"

namespace dovrel {

QString voucherTypeName(VoucherType type) {
    switch (type) {
        case VoucherType::receipt: return QStringLiteral("receipt");
        case VoucherType::payment: return QStringLiteral("payment");
        case VoucherType::journal: return QStringLiteral("journal");
    }
    return QStringLiteral("journal");
}

QString voucherTypeLabel(VoucherType type) {
    switch (type) {
        case VoucherType::receipt: return QStringLiteral("سند قبض");
        case VoucherType::payment: return QStringLiteral("سند صرف");
        case VoucherType::journal: return QStringLiteral("سند قيد يومية");
    }
    // Only a value outside the enumerators gets here, and unlike the name and prefix its label
    // does not pass for a journal's.
    return QString();
}

QString voucherTypeNumberPrefix(VoucherType type) {
    switch (type) {
        case VoucherType::receipt: return QStringLiteral("RCP");
        case VoucherType::payment: return QStringLiteral("PAY");
        case VoucherType::journal: return QStringLiteral("JRV");
    }
    return QStringLiteral("JRV");
}

// Compares through voucherTypeName, so the names are spelled in one place; a type added to the
// enum is found only once it is in allVoucherTypes and has its own case there.
std::optional<VoucherType> voucherTypeFromName(const QString& name) {
    for (VoucherType type : allVoucherTypes) {
        if (voucherTypeName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace dovrel
