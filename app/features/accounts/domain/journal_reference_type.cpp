/*
 * Maps each reference type to a fixed Latin name and an Arabic label, and finds the type again
 * from the name.
 */
#include "features/accounts/domain/journal_reference_type.h"

namespace dovrel {

QString journalReferenceTypeName(JournalReferenceType type) {
    switch (type) {
        case JournalReferenceType::sale: return QStringLiteral("sale");
        case JournalReferenceType::purchase: return QStringLiteral("purchase");
        case JournalReferenceType::voucher: return QStringLiteral("voucher");
        case JournalReferenceType::openingBalance: return QStringLiteral("openingBalance");
        case JournalReferenceType::manual: return QStringLiteral("manual");
    }
    // Reached only by a value outside the enum, such as one cast from a stray number; the label
    // for it is empty instead.
    return QStringLiteral("manual");
}

QString journalReferenceTypeLabel(JournalReferenceType type) {
    switch (type) {
        case JournalReferenceType::sale: return QStringLiteral("بيع");
        case JournalReferenceType::purchase: return QStringLiteral("شراء");
        case JournalReferenceType::voucher: return QStringLiteral("سند");
        case JournalReferenceType::openingBalance: return QStringLiteral("رصيد افتتاحي");
        case JournalReferenceType::manual: return QStringLiteral("يدوي");
    }
    return QString();
}

// Compares with the names journalReferenceTypeName() gives, letter case included, so the two
// directions cannot drift apart. An unknown name gives nullopt, not manual.
std::optional<JournalReferenceType> journalReferenceTypeFromName(const QString& name) {
    for (JournalReferenceType type : allJournalReferenceTypes) {
        if (journalReferenceTypeName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace dovrel
