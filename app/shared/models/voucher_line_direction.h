/*
 * Defines the two sides of a voucher line and converts them to stored names and labels, and back
 * from names.
 */
#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// Stored by name.
enum class VoucherLineDirection { debit, credit };

QString voucherLineDirectionName(VoucherLineDirection direction);
QString voucherLineDirectionLabel(VoucherLineDirection direction);
std::optional<VoucherLineDirection> voucherLineDirectionFromName(const QString& name);

}  // namespace dovrel
