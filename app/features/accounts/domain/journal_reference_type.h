#pragma once

#include <QString>

#include <array>
#include <optional>

namespace dovrel {

// What an entry posts. Only sale, purchase and voucher are posted; the others are filter
// choices, and openingBalance entries are left out of balances and statements.
enum class JournalReferenceType { sale, purchase, voucher, openingBalance, manual };

inline constexpr std::array<JournalReferenceType, 5> allJournalReferenceTypes{
    JournalReferenceType::sale, JournalReferenceType::purchase, JournalReferenceType::voucher,
    JournalReferenceType::openingBalance, JournalReferenceType::manual};

QString journalReferenceTypeName(JournalReferenceType type);
QString journalReferenceTypeLabel(JournalReferenceType type);
std::optional<JournalReferenceType> journalReferenceTypeFromName(const QString& name);

}  // namespace dovrel
