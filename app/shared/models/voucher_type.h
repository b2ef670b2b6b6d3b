#pragma once

#include <QString>

#include <array>
#include <optional>

namespace dovrel {

// Stored by name. A receipt takes money into a cash box or the bank, a payment pays it out,
// a journal voucher posts any balanced lines.
enum class VoucherType { receipt, payment, journal };

inline constexpr std::array<VoucherType, 3> allVoucherTypes{
    VoucherType::receipt, VoucherType::payment, VoucherType::journal};

QString voucherTypeName(VoucherType type);
QString voucherTypeLabel(VoucherType type);
// The document number prefix: RCP, PAY, JRV.
QString voucherTypeNumberPrefix(VoucherType type);
std::optional<VoucherType> voucherTypeFromName(const QString& name);

}  // namespace dovrel
