/*
 * Narrows the journal to the entries that a filter lets through, in one pass that copies each
 * match into a new list.
 */
#include "features/accounts/domain/journal_entry_filter.h"

#include <algorithm>

namespace dovrel {

QList<JournalEntry> filterJournalEntries(const QList<JournalEntry>& journal,
                                         const JournalEntryFiltersState& filter) {
    const QString query = filter.searchQuery.trimmed().toLower();
    QList<JournalEntry> listed;
    for (const JournalEntry& entry : journal) {
        // Dropped only when neither text holds the query; a search of spaces alone trims to empty
        // and drops nothing.
        if (!query.isEmpty() && !entry.number.toLower().contains(query) &&
            !entry.description.toLower().contains(query)) {
            continue;
        }
        if (filter.date && toQDateTime(entry.date).date() != *filter.date) continue;
        if (filter.branchId && entry.branchId != *filter.branchId) continue;
        if (filter.referenceType && entry.referenceType != *filter.referenceType) continue;
        // One line on the account is enough, so an entry without lines never passes an account
        // filter.
        if (filter.accountId &&
            std::none_of(entry.lines.cbegin(), entry.lines.cend(), [&](const JournalEntryLine& l) {
                return l.accountId == *filter.accountId;
            })) {
            continue;
        }
        listed.append(entry);
    }
    return listed;
}

}  // namespace dovrel
