#include "features/customers/application/customers_download.h"

#include "core/database/records_made_here.h"
#include "core/database/sqlite_database.h"
#include "core/database/table_rows.h"
#include "features/customers/customers_log.h"
#include "features/customers/data/stored_customers.h"
#include "shared/data/customer_row_mapping.h"

#include <QDebug>
#include <QHash>

#include <exception>

namespace dovrel {

namespace {

const QString kTable = QStringLiteral("customers");
// Rows per piece of the writing: well under a millisecond, the longest a sale waits for it.
constexpr qsizetype kPiece = 20;

}  // namespace

CustomersDownload planCustomersDownload(SqliteDatabase& db, const QList<Customer>& server,
                                        const QSet<QString>& unconfirmed) {
    CustomersDownload plan;
    // Without them the server's list would drop the customers made here.
    const QSet<QString> madeHere = madeHereIds(db, MadeHereKind::customer);
    StoredCustomers stored;
    bool tableUnread = false;
    try {
        stored = readStoredCustomers(db);
    } catch (const std::exception& e) {
        tableUnread = true;
        qCWarning(logCustomers, "the stored customers could not be read; none is removed: %s",
                  e.what());
    }
    // Only the customers kept as they are here are hashed; the server's list is shared, not
    // copied, unless one of them is in it.
    QHash<QString, const Customer*> kept;
    for (const Customer& c : stored.customers) {
        if (unconfirmed.contains(c.id) && !kept.contains(c.id)) kept.insert(c.id, &c);
    }
    QSet<QString> onServer;
    QList<Customer> merged = server;
    for (qsizetype i = 0; i < server.size(); ++i) {
        const QString& id = server[i].id;
        const bool mine = madeHere.contains(id);
        if (mine) plan.named << id;
        // The server's balance does not hold the sales and payments it has not taken yet.
        const Customer* local = kept.value(id, nullptr);
        if (local && server[i].balance != local->balance) merged[i].balance = local->balance;
        if (mine || local) onServer.insert(id);
    }
    for (const Customer& c : stored.customers) {
        if (onServer.contains(c.id)) continue;
        if (madeHere.contains(c.id) || unconfirmed.contains(c.id)) merged.append(c);
    }
    if (tableUnread) {
        plan.rows.written = merged;
    } else {
        const QSet<QString> unread(stored.unreadableIds.cbegin(), stored.unreadableIds.cend());
        plan.rows = recordChanges(stored.customers, merged, unread);
    }
    if (!plan.rows.isEmpty()) plan.customers = merged;
    plan.merged = std::move(merged);
    return plan;
}

void writeCustomersDownload(SqliteDatabase& db, const CustomersDownload& plan,
                            const std::function<void()>& between) {
    const QList<Customer>& written = plan.rows.written;
    for (qsizetype at = 0; at < written.size(); at += kPiece) {
        if (between && at > 0) between();
        upsertRows(db, kTable, rowsOf(written.mid(at, kPiece), customerToRow));
    }
    const QStringList& deleted = plan.rows.deleted;
    for (qsizetype at = 0; at < deleted.size(); at += kPiece) {
        if (between) between();
        QList<SqlValue> ids;
        for (const QString& id : deleted.mid(at, kPiece)) ids << id;
        deleteRowsWhereIn(db, kTable, QStringLiteral("id"), ids);
    }
    forgetMadeHere(db, MadeHereKind::customer, plan.named);
}

}  // namespace dovrel
