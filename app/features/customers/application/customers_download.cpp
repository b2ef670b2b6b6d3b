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

// The server's list with the customers kept as they are here: a customer in `unconfirmed`
// keeps its stored balance, and one made here or unconfirmed stays while the list lacks it.
// `local` needs to hold only those. Fills `named` with the made-here ids the list holds.
QList<Customer> mergedCustomers(const QList<Customer>& server, const QList<Customer>& local,
                                const QSet<QString>& madeHere, const QSet<QString>& unconfirmed,
                                QStringList& named) {
    // Only the customers kept as they are here are hashed; the server's list is shared, not
    // copied, unless one of them is in it.
    QHash<QString, const Customer*> kept;
    for (const Customer& c : local) {
        if (unconfirmed.contains(c.id) && !kept.contains(c.id)) kept.insert(c.id, &c);
    }
    QSet<QString> onServer;
    QList<Customer> merged = server;
    for (qsizetype i = 0; i < server.size(); ++i) {
        const QString& id = server[i].id;
        const bool mine = madeHere.contains(id);
        if (mine) named << id;
        // The server's balance does not hold the sales and payments it has not taken yet.
        const Customer* here = kept.value(id, nullptr);
        if (here && server[i].balance != here->balance) merged[i].balance = here->balance;
        if (mine || here) onServer.insert(id);
    }
    for (const Customer& c : local) {
        if (onServer.contains(c.id)) continue;
        if (madeHere.contains(c.id) || unconfirmed.contains(c.id)) merged.append(c);
    }
    return merged;
}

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
    QList<Customer> merged = mergedCustomers(server, stored.customers, madeHere, unconfirmed,
                                             plan.named);
    plan.tableUnread = tableUnread;
    if (tableUnread) {
        plan.rows.written = merged;
    } else {
        plan.unreadable = QSet<QString>(stored.unreadableIds.cbegin(), stored.unreadableIds.cend());
        plan.rows = recordChanges(stored.customers, merged, plan.unreadable);
    }
    if (!plan.rows.isEmpty()) {
        plan.customers = merged;
        plan.serverIds.reserve(server.size());
        for (const Customer& c : server) plan.serverIds.insert(c.id);
        plan.serverOnce = plan.serverIds.size() == server.size();
    }
    plan.merged = std::move(merged);
    return plan;
}

void refreshCustomersDownload(SqliteDatabase& db, CustomersDownload& plan,
                              const QList<Customer>& server, const QSet<QString>& unconfirmed,
                              const std::function<void()>& between) {
    if (!plan.customers) return;
    const QSet<QString> madeHere = madeHereIds(db, MadeHereKind::customer);
    QList<Customer> local;
    for (const DbRow& row : loadRowsWhereIn(db, kTable, QStringLiteral("id"),
                                            madeHere | unconfirmed, QStringLiteral("name"))) {
        try {
            local.append(customerFromRow(row));
        } catch (const RowMappingError& e) {
            qCWarning(logCustomers, "a stored customer cannot be read and is skipped: %s",
                      e.what());
        }
    }
    if (between) between();
    if (local != plan.mergedWith || madeHere != plan.mergedMadeHere ||
        unconfirmed != plan.mergedUnconfirmed) {
        // Unset until merged whole: a catch-up stopped midway merges again.
        plan.mergedWith.reset();
        plan.named.clear();
        QList<Customer> merged = mergedCustomers(server, local, madeHere, unconfirmed, plan.named);
        if (between) between();
        plan.rows.written = plan.serverOnce ? merged : recordChanges({}, merged).written;
        plan.customers = merged;
        plan.merged = std::move(merged);
        plan.mergedWith = local;
        plan.mergedMadeHere = madeHere;
        plan.mergedUnconfirmed = unconfirmed;
    }
    if (!plan.tableUnread) {
        if (between) between();
        QSet<QString> kept;
        for (const Customer& c : local) kept.insert(c.id);
        plan.rows.deleted = storedIdsLeftOut(
            db, kTable,
            [&](const QString& id) {
                return plan.serverIds.contains(id) || kept.contains(id) ||
                       plan.unreadable.contains(id);
            },
            between);
    }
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
