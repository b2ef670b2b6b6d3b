/*
 * Keeps the chart of accounts in memory in step with its table in the store. Construction loads
 * the session first and then restores the chart, seeding it only when the store has neither
 * account rows nor the seeded marker. Each change is checked, written through store(), and only
 * then published as a new list, so a refused or failed write leaves the chart as it was.
 * positions_ and nextPosition_ carry the chart order that is saved with each row.
 */
#include "features/accounts/application/accounts_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/database/table_rows.h"
#include "core/state/provider_container.h"
#include "features/accounts/accounts_log.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/data/account_rows.h"
#include "core/database/new_row_insert.h"
#include "features/accounts/data/journal_line_rows.h"
#include "features/accounts/data/stored_accounts.h"
#include "features/accounts/domain/account_code_suggestion.h"
#include "features/accounts/domain/seed_chart_of_accounts.h"
#include "features/auth/application/auth_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"

#include <algorithm>
#include <exception>

namespace dovrel {

namespace {

bool hasAccount(const QList<Account>& chart, const QString& id) {
    return std::any_of(chart.cbegin(), chart.cend(), [&](const Account& a) { return a.id == id; });
}

// Only the presence of the key counts: restore() never looks at its value.
nlohmann::ordered_json seededMarker() {
    nlohmann::ordered_json marker = nlohmann::ordered_json::object();
    marker[AccountsController::seededKey.toStdString()] = true;
    return marker;
}

}  // namespace

AccountsController::AccountsController(ProviderContainer& container) : container_(container) {
    // The session's first load may switch the store; it must come before the store is read.
    container_.read(authSessionProvider);
    restore();
}

void AccountsController::restore() {
    LocalDatabaseService* db = container_.read(localDatabaseProvider);
    // Starts as the seed chart, which is also what gets published when the stored one cannot be
    // read.
    QList<Account> chart = seedChartOfAccounts();
    try {
        StoredAccounts stored = readStoredAccounts(*db);
        const bool marked = db->loadPosSettings({seededKey}).contains(seededKey.toStdString());
        // Both conditions are needed: no rows but a marker means a chart the user emptied, and
        // rows without a marker mean a chart that came from elsewhere.
        if (stored.rowCount == 0 && !marked) {
            db->runInOperationalTransaction([&](SqliteDatabase& sql) {
                for (qsizetype i = 0; i < chart.size(); ++i) {
                    insertNewRow(sql, accountsTable, accountRow(chart[i], static_cast<int>(i)));
                }
                // Comes after the inserts in the same callback, so a row that fails to insert
                // leaves the marker unwritten and the seeding can be tried at the next start.
                db->savePosSettings(seededMarker());
            });
            // Filled once the transaction has gone through, so a failed seeding records no
            // positions for rows that were not stored.
            for (qsizetype i = 0; i < chart.size(); ++i) {
                positions_.insert(chart[i].id, static_cast<int>(i));
            }
            nextPosition_ = static_cast<int>(chart.size());
        } else {
            chart = stored.accounts;
            positions_ = stored.positions;
            unreadableIds_ = stored.unreadableIds;
            // Taken from the highest position and not from the number of rows, since deletions
            // leave gaps: positions 0, 1 and 3 give 4, where a count would give 3 a second time.
            nextPosition_ = stored.highestPosition + 1;
            // Rows stored by other means than the seeding: never seed over them later.
            if (!marked) db->savePosSettings(seededMarker());
        }
    } catch (const std::exception& e) {
        // Whatever is stored stays as it is; changes live in memory until the next start.
        storeLocked_ = true;
        qCWarning(logAccounts,
            "the chart of accounts could not be restored; changes are not "
            "stored: %s",
            e.what());
    }
    setState(std::move(chart));
}

bool AccountsController::store(const std::function<void(SqliteDatabase&)>& write) {
    // A chart that could not be read must not be written over, and a change that is not
    // stored is not reported as made.
    if (storeLocked_) return false;
    try {
        container_.read(localDatabaseProvider)->runInOperationalTransaction(write);
        return true;
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the chart of accounts could not be stored: %s", e.what());
        return false;
    }
}

bool AccountsController::addAccount(const Account& account) {
    if (hasAccount(state(), account.id) || unreadableIds_.contains(account.id)) return false;
    // The counter moves only after the row is stored, so a failed add uses up no position.
    const int position = nextPosition_;
    if (!store([&](SqliteDatabase& sql) {
            insertNewRow(sql, accountsTable, accountRow(account, position));
        })) {
        return false;
    }
    positions_.insert(account.id, position);
    ++nextPosition_;
    QList<Account> next = state();
    next.append(account);
    setState(std::move(next));
    return true;
}

bool AccountsController::updateAccount(const Account& account) {
    if (!hasAccount(state(), account.id)) return false;
    // Writes the row back at its old position, so an edit does not move the account in the chart.
    // If the restore failed the id may have no position and value() gives 0, but store() refuses
    // the write in that case.
    const int position = positions_.value(account.id);
    if (!store([&](SqliteDatabase& sql) {
            upsertRow(sql, accountsTable, accountRow(account, position));
        })) {
        return false;
    }
    QList<Account> next = state();
    for (Account& a : next) {
        if (a.id == account.id) a = account;
    }
    setState(std::move(next));
    return true;
}

// Flips the flag on a copy and leaves the write and the publishing to updateAccount(), so a failed
// write leaves the account as it was.
bool AccountsController::toggleActive(const QString& id) {
    const auto found = std::find_if(state().cbegin(), state().cend(),
                                    [&](const Account& a) { return a.id == id; });
    if (found == state().cend()) return false;
    Account toggled = *found;
    toggled.isActive = !toggled.isActive;
    return updateAccount(toggled);
}

// Permission and children are checked in memory before the journal is queried. Whatever cannot be
// established counts as a refusal, including a query that throws.
bool AccountsController::canDeleteAccount(const QString& id) const {
    if (!container_.read(permissionAccessProvider).state().can(PermissionKeys::recordsDelete)) {
        return false;
    }
    if (std::any_of(state().cbegin(), state().cend(),
                    [&](const Account& a) { return a.parentId == id; })) {
        return false;
    }
    // While the journal cannot be read, the account's movements are unknown.
    if (!container_.read(journalEntriesProvider).isReadable()) return false;
    try {
        return !isAccountInJournal(*container_.read(localDatabaseProvider), id);
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the journal lines of %s could not be read: %s", qUtf8Printable(id),
                 e.what());
        return false;
    }
}

bool AccountsController::deleteAccount(const QString& id) {
    if (!canDeleteAccount(id)) return false;
    // Comes after the permission check, so a user who may not delete gets false even for an id
    // that is not in the chart.
    if (!hasAccount(state(), id)) return true;
    if (!store([&](SqliteDatabase& sql) { deleteRowById(sql, accountsTable, id); })) {
        return false;
    }
    // nextPosition_ is not lowered, so a position freed here is not given to another account while
    // this controller lives.
    positions_.remove(id);
    QList<Account> next = state();
    next.removeIf([&](const Account& a) { return a.id == id; });
    setState(std::move(next));
    return true;
}

QString AccountsController::suggestNextCode(const std::optional<QString>& parentId) const {
    return suggestNextAccountCode(state(), parentId);
}

}  // namespace dovrel
