#pragma once

#include "core/utils/date_time.h"
#include "features/accounts/domain/journal_entry_line.h"
#include "features/accounts/domain/journal_reference_type.h"

#include <QList>
#include <QString>

namespace dovrel {

// One posted entry. Never changed or removed once in the journal.
struct JournalEntry {
    QString id;      // "journal-sale-", "journal-purchase-" or "journal-voucher-" + document id
    QString number;  // JRN-yyyyMMdd-NNNN, empty until the journal numbers it
    TimePoint date{};
    QString branchId;
    JournalReferenceType referenceType = JournalReferenceType::manual;
    QString description;
    QList<JournalEntryLine> lines;
    double totalDebit = 0;
    double totalCredit = 0;

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

}  // namespace dovrel
