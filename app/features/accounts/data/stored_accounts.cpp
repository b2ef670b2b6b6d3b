/*
 * Loads the chart of accounts row by row, so that one broken row costs only itself. With positions
 * 0, 1 and 5 and a broken account in the last row, the result has two accounts, a rowCount of 3
 * and a highestPosition of 5.
 */
#include "features/accounts/data/stored_accounts.h"

#include "core/database/local_database_service.h"
#include "features/accounts/accounts_log.h"
#include "features/accounts/data/account_rows.h"
#include "core/database/stored_json_fields.h"

#include <QDebug>

#include <algorithm>

namespace dovrel {

StoredAccounts readStoredAccounts(LocalDatabaseService& db) {
    StoredAccounts stored;
    for (const DbRow& row : db.loadOperationalRows(accountsTable, QStringLiteral("position"))) {
        ++stored.rowCount;
        // Read outside the try because the handler needs the id.
        const QString id = storedRowId(row);
        try {
            // The position comes before the account, so a row whose account cannot be read still
            // raises highestPosition.
            const int position = static_cast<int>(row.requiredInt(QStringLiteral("position")));
            stored.highestPosition = std::max(stored.highestPosition, position);
            stored.accounts.append(accountFromRow(row));
            stored.positions.insert(id, position);
        } catch (const std::runtime_error& e) {
            stored.unreadableIds.insert(id);
            qCWarning(logAccounts, "the stored account %s cannot be read and is skipped: %s",
                     qUtf8Printable(id), e.what());
        }
    }
    return stored;
}

}  // namespace dovrel
