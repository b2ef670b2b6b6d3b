#pragma once

#include "core/state/state_controller.h"
#include "features/accounts/domain/account.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace dovrel {

class ProviderContainer;
class SqliteDatabase;

// The chart of accounts of the open store, in chart order. A store gets the seed chart once;
// after that the stored chart is restored, with the user's own accounts. Each change writes
// only the row of the account it changes.
class AccountsController final : public StateController<QList<Account>> {
public:
    // Set with the seed rows; a store that has it is not seeded again, even with every
    // account deleted.
    static inline const QString seededKey = QStringLiteral("chart_of_accounts_seeded");

    explicit AccountsController(ProviderContainer& container);

    // Appends the account. False, changing nothing, for an id the chart or the store already
    // holds (a stored row is never replaced by another account) or when it could not be
    // stored.
    bool addAccount(const Account& account);
    // Replaces the account with the same id in place. False for an unknown id or a failed
    // write; nothing changes then.
    bool updateAccount(const Account& account);
    bool toggleActive(const QString& id);

    // False for a user without "records.delete", a parent with children, an account that a
    // journal line names, or while the journal cannot be read.
    bool canDeleteAccount(const QString& id) const;
    // True once no account has the id (also when none had it); false, changing nothing, when
    // canDeleteAccount refuses or the row could not be deleted.
    bool deleteAccount(const QString& id);

    QString suggestNextCode(const std::optional<QString>& parentId) const;

private:
    void restore();
    // Runs the write in one transaction; true when stored. False, writing nothing, for a chart
    // that could not be read (it must not be written over) or a failed write.
    bool store(const std::function<void(SqliteDatabase&)>& write);

    ProviderContainer& container_;
    QHash<QString, int> positions_;
    QSet<QString> unreadableIds_;
    int nextPosition_ = 0;
    bool storeLocked_ = false;
};

}  // namespace dovrel
