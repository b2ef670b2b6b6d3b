#pragma once

#include "features/accounts/domain/account.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace dovrel {

class LocalDatabaseService;

// The stored chart in position order. Rows that cannot be read are skipped (logged) and left
// as stored; their ids and positions are kept so that nothing new takes them.
struct StoredAccounts {
    QList<Account> accounts;
    QHash<QString, int> positions;
    QSet<QString> unreadableIds;
    int highestPosition = -1;
    int rowCount = 0;
};

// Throws what the database throws when the table cannot be read at all.
StoredAccounts readStoredAccounts(LocalDatabaseService& db);

}  // namespace dovrel
