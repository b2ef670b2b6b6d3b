/*
 * Maps a voucher line's direction to its stored name and Arabic label, and a name back to the
 * direction.
 */
#include "shared/models/voucher_line_direction.h"

namespace dovrel {

QString voucherLineDirectionName(VoucherLineDirection direction) {
    return direction == VoucherLineDirection::debit ? QStringLiteral("debit")
                                                    : QStringLiteral("credit");
}

QString voucherLineDirectionLabel(VoucherLineDirection direction) {
    return direction == VoucherLineDirection::debit ? QStringLiteral("مدين")
                                                    : QStringLiteral("دائن");
}

// Returns an empty result for an unknown name instead of picking a side, so the caller must
// decide; the match is case-sensitive, and "Debit" is not found.
std::optional<VoucherLineDirection> voucherLineDirectionFromName(const QString& name) {
    if (name == QLatin1String("debit")) return VoucherLineDirection::debit;
    if (name == QLatin1String("credit")) return VoucherLineDirection::credit;
    return std::nullopt;
}

}  // namespace dovrel
