/*
 * Declares the kinds of cash box and their conversion to and from text.
 */
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace dovrel {

// Stored by name.
enum class CashBoxType { main, branch, cashier, bank };

// A type left out here is never found by cashBoxTypeFromName.
inline constexpr std::array<CashBoxType, 4> allCashBoxTypes{
    CashBoxType::main, CashBoxType::branch, CashBoxType::cashier, CashBoxType::bank};

QString cashBoxTypeName(CashBoxType type);
std::optional<CashBoxType> cashBoxTypeFromName(const QString& name);

}  // namespace dovrel
