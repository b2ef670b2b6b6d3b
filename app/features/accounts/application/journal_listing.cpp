/*
 * Wraps the by-id journal read for callers that want no exception: a failure is logged and comes
 * back as none.
 */
#include "features/accounts/application/journal_listing.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/state/provider_container.h"
#include "features/accounts/accounts_log.h"

#include <exception>

namespace dovrel {

std::optional<JournalEntry> journalEntryById(ProviderContainer& container, const QString& id) {
    try {
        // None also stands for an id without a row and for a row that cannot be parsed.
        return readJournalEntryById(*container.read(localDatabaseProvider), id);
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the journal entry %s could not be read: %s", qUtf8Printable(id),
                  e.what());
        return std::nullopt;
    }
}

}  // namespace dovrel
