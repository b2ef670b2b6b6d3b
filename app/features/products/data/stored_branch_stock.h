#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

using BranchProductKey = std::pair<QString, QString>;  // branch id, product id

// The quantities of the branch_stock table, by branch and product, and the pairs whose row
// could not be read (skipped and logged).
struct StoredBranchStock {
    QHash<QString, QHash<QString, qint64>> quantities{};
    QSet<BranchProductKey> unreadPairs{};
};

// Nothing without an open store. Throws what the database throws when the table cannot be read.
// Read through a connection of its own where the store gives one.
StoredBranchStock readStoredBranchStock(LocalDatabaseService& db);
// The same through a connection of its own, on the thread that opened it.
StoredBranchStock readStoredBranchStock(SqliteDatabase& db);
// The branch's stored quantities of the given products; a row that cannot be read is left out.
QHash<QString, qint64> readBranchQuantities(SqliteDatabase& db, const QString& branchId,
                                            const QStringList& productIds);

// Stores one quantity, replacing the pair's row; joins an open transaction.
void storeBranchQuantity(LocalDatabaseService& db, const QString& branchId,
                         const QString& productId, qint64 quantity);
// Stores the branch's quantity of each product, a later one of a product replacing an earlier
// one; joins an open transaction.
void storeBranchQuantities(SqliteDatabase& db, const QString& branchId,
                           const QList<std::pair<QString, qint64>>& quantities);

}  // namespace dovrel
