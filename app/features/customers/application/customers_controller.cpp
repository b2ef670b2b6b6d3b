/*
 * Holds the customer list in memory and keeps it in step with the stored table. Single edits go to
 * the store first and are published only once it accepts them, while a server list is published
 * first and then written. Each list change takes a new revision, and position lookups are dropped
 * or replaced whenever the whole list is. Ids made here and ids of unreadable rows are tracked
 * beside the list, because both limit what a server list may remove.
 */
#include "features/customers/application/customers_controller.h"

#include "features/customers/customers_log.h"
#include "features/customers/application/customer_changes.h"
#include "shared/data/customer_row_mapping.h"
#include "core/database/local_database_provider.h"
#include "core/database/records_made_here.h"
#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "features/branches/application/should_seed_mock_data.h"
#include "features/customers/data/stored_customers.h"
#include "features/customers/domain/customer_seeds.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"
#include "shared/data/synced_tables.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace dovrel {

namespace {
const QString kTable = QStringLiteral("customers");

// Counted across controllers, so that a list made from a dropped controller is never taken for
// one of its successor's.
quint64 nextListRevision() {
    static quint64 last = 0;
    return ++last;
}
}

// The seeds go into the state before restore runs, since restore writes them to the table from
// there.
CustomersController::CustomersController(ProviderContainer& container)
    : container_(container), listRevision_(nextListRevision()) {
    const bool seeded = shouldSeedMockData(container);
    CustomersState start;
    if (seeded) start.customers = seedCustomers();
    setState(std::move(start));
    restore(seeded);
}

LocalDatabaseService& CustomersController::database() {
    return *container_.read(localDatabaseProvider);
}

// Reads the made-here marks, then the table. Failed marks do not stop the table from being read;
// they only block later server lists.
void CustomersController::restore(bool seeded) {
    try {
        madeHere_ = madeHereIds(database(), MadeHereKind::customer);
    } catch (const std::exception& e) {
        // Without them a download would drop the customers made here: none may replace them.
        madeHereUnread_ = true;
        qCWarning(logCustomers, "the marks of the customers made here cannot be read: %s", e.what());
    }
    StoredCustomers stored;
    try {
        stored = readStoredCustomers(database());
    } catch (const std::exception& e) {
        // Returning here leaves the starting list in memory, and the flag makes later whole-list
        // writes go row by row instead of replacing the table.
        tableUnread_ = true;
        qCWarning(logCustomers, "the stored customers could not be read; they are left as stored: %s", e.what());
        return;
    }
    unreadableIds_ = stored.unreadableIds;
    // A table holding nothing but unreadable rows still counts as filled. The list is then empty
    // and the seeds are not written over those rows.
    if (!stored.customers.isEmpty() || !stored.unreadableIds.isEmpty()) {
        setCustomers(stored.customers);
        return;
    }
    if (!seeded) return;
    try {
        replaceCustomers(database(), state().customers);
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "the demo customers could not be stored: %s", e.what());
    }
}

// Every change of the whole list after construction passes here, so the lookups and the revision
// cannot lag behind it.
void CustomersController::setCustomers(QList<Customer> customers,
                                       const CustomerLookups* lookups) {
    // The list and lookups replaced are freed off this thread, once it no longer holds them.
    std::pair<CustomersState, std::optional<CustomerLookups>> replaced{state(),
                                                                       std::move(lookups_)};
    // A moved-from optional still counts as holding a value. Without the reset buildLookups would
    // return early and use the emptied lookups.
    lookups_.reset();
    // Has to be asked before customers is moved into the changes below.
    if (lookups && lookups->builtFor(customers)) {
        lookups_ = *lookups;
        lookups_->letGoOfList();
    }
    // Set before the state is published, so a listener comparing revisions already sees the new
    // one and does not skip its update.
    listRevision_ = nextListRevision();
    CustomersState::Changes changes;
    changes.customers = std::move(customers);
    setState(state().copyWith(changes));
    releaseInBackground(std::move(replaced));
}

void CustomersController::replaceAll(const QList<Customer>& customers) {
    replaceFromServer(customers, {});
}

// Merges in two passes: the first walks the server's list and restores local balances, the second
// appends the local customers it lacks. With a local balance of 300 still unconfirmed and 500 from
// the server, the merged entry has 300 and the server's other fields.
void CustomersController::replaceFromServer(const QList<Customer>& customers,
                                            const QSet<QString>& unconfirmed) {
    if (madeHereUnread_) {
        throw std::runtime_error(
            "the customers made here are not known; the server's list would drop them");
    }
    // Only the customers kept as they are here are hashed; the server's list is shared, not
    // copied, unless one of them is in it.
    QHash<QString, const Customer*> kept;
    // These pointers reach into the current list, so they must not be used after setCustomers.
    // With duplicate ids the first entry wins.
    for (const Customer& c : state().customers) {
        if (unconfirmed.contains(c.id) && !kept.contains(c.id)) kept.insert(c.id, &c);
    }
    // Holds only ids that are made here or kept, which is enough: the second pass appends no
    // others.
    QSet<QString> onServer;
    QStringList named;
    QList<Customer> merged = customers;
    for (qsizetype i = 0; i < customers.size(); ++i) {
        const QString& id = customers[i].id;
        const bool mine = madeHere_.contains(id);
        if (mine) named << id;
        // The server's balance does not hold the sales and payments it has not taken yet.
        const Customer* local = kept.value(id);
        if (local) merged[i].balance = local->balance;
        if (mine || local) onServer.insert(id);
    }
    for (const Customer& c : state().customers) {
        if (onServer.contains(c.id)) continue;
        if (madeHere_.contains(c.id) || unconfirmed.contains(c.id)) merged.append(c);
    }
    setCustomers(merged);
    // The rows and the removal of the marks share a transaction, so a mark cannot vanish while the
    // list that names its customer fails to be stored.
    database().runInOperationalTransaction([&](SqliteDatabase& sql) {
        writeWholeList(merged);
        forgetMadeHere(sql, MadeHereKind::customer, named);
    });
    // Reached only when the transaction did not throw; otherwise the ids stay marked in memory
    // too.
    for (const QString& id : named) madeHere_.remove(id);
}

// Takes over rows already written elsewhere, so only memory is brought up to date here. A plan may
// change the marks alone, in which case the list and its revision stay.
void CustomersController::adoptDownload(const CustomersDownload& plan) {
    if (!plan.changes()) return;
    if (madeHereUnread_) {
        throw std::runtime_error(
            "the customers made here are not known; the server's list would drop them");
    }
    if (plan.customers) {
        // An unreadable id named by the new list stands for a readable row from now on and leaves
        // the set.
        if (!unreadableIds_.isEmpty()) {
            QSet<QString> ids;
            for (const Customer& c : *plan.customers) ids.insert(c.id);
            unreadableIds_.removeIf([&](const QString& id) { return ids.contains(id); });
        }
        setCustomers(*plan.customers, plan.lookups.get());
    }
    for (const QString& id : plan.named) madeHere_.remove(id);
}

// Replaces the table outright when every row was readable, otherwise works row by row. With a and
// b unreadable and a list naming b, the row of b is overwritten, a stays stored and remains in
// unreadableIds_.
void CustomersController::writeWholeList(const QList<Customer>& customers) {
    LocalDatabaseService& db = database();
    if (!tableUnread_ && unreadableIds_.isEmpty()) {
        replaceCustomers(db, customers);
        return;
    }
    // Rows that could not be read stay unless the new list names them.
    QSet<QString> ids;
    for (const Customer& c : customers) ids.insert(c.id);
    const auto work = [&] {
        StoredCustomers current;
        try {
            current = readStoredCustomers(db);
        } catch (const std::exception& e) {
            qCWarning(logCustomers, "the stored customers could not be read; none is removed: %s", e.what());
        }
        // Deletes only rows that could be read just now. After a failed read current is empty, so
        // nothing is deleted and the new rows are merely added or updated.
        for (const Customer& c : current.customers) {
            if (!ids.contains(c.id)) db.deleteOperationalRow(kTable, c.id);
        }
        for (const Customer& c : customers) db.upsertOperationalRow(kTable, customerToRow(c));
    };
    // A false result means the work was not run in a transaction, so it is run directly.
    if (!db.runInOperationalTransaction([&](SqliteDatabase&) { work(); })) work();
    unreadableIds_.removeIf([&](const QString& id) { return ids.contains(id); });
}

bool CustomersController::storeRow(const Customer& customer) {
    try {
        database().upsertOperationalRow(kTable, customerToRow(customer));
        return true;
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "the customer %s could not be stored: %s", qUtf8Printable(customer.id), e.what());
        return false;
    }
}

// The row and its made-here mark are written together: a row without the mark would be dropped by
// the next server list that lacks it.
bool CustomersController::addCustomer(const Customer& customer) {
    LocalDatabaseService& db = database();
    try {
        db.runInOperationalTransaction([&](SqliteDatabase& sql) {
            db.upsertOperationalRow(kTable, customerToRow(customer));
            markMadeHere(sql, MadeHereKind::customer, customer.id);
        });
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "the customer %s could not be stored: %s", qUtf8Printable(customer.id), e.what());
        return false;
    }
    madeHere_.insert(customer.id);
    QList<Customer> next = state().customers;
    next.append(customer);
    setCustomers(std::move(next));
    return true;
}

// With customer-1000 and customer-1001 taken, a time of 1000 gives customer-1002.
QString CustomersController::freeCustomerId(std::int64_t time) const {
    QString id = QStringLiteral("customer-%1").arg(time);
    while (indexOfId(id) >= 0 || unreadableIds_.contains(id)) {
        id = QStringLiteral("customer-%1").arg(++time);
    }
    return id;
}

// Edits a copy, so a refused write leaves the published list untouched.
bool CustomersController::updateCustomer(const Customer& customer) {
    QList<Customer> next = state().customers;
    bool found = false;
    for (Customer& c : next) {
        if (c.id != customer.id) continue;
        c = customer;
        found = true;
    }
    // Checked before storing, so an unlisted customer does not gain a row through an update.
    if (!found) return true;
    if (!storeRow(customer)) return false;
    setCustomers(std::move(next));
    return true;
}

bool CustomersController::deleteCustomer(const QString& id) {
    if (!mayDeleteCustomers(container_)) return false;
    QList<Customer> next = state().customers;
    // Nothing removed means the id is unknown, which counts as success without touching the store.
    if (next.removeIf([&](const Customer& c) { return c.id == id; }) == 0) return true;
    try {
        database().deleteOperationalRow(kTable, id);
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "the customer %s could not be removed from the store: %s", qUtf8Printable(id),
                 e.what());
        return false;
    }
    setCustomers(std::move(next));
    return true;
}

// The result is dropped, so a caller that must know of a refusal uses setCustomerActive itself.
void CustomersController::toggleCustomerStatus(const QString& id, bool isActive) {
    (void)setCustomerActive(*this, id, isActive);
}

// Fills the mutable cache from const lookups on first use; later calls cost nothing until
// setCustomers drops it.
void CustomersController::buildLookups() const {
    if (lookups_) return;
    lookups_ = CustomerLookups::of(state().customers);
    lookups_->letGoOfList();
}

qsizetype CustomersController::indexOfId(const QString& id) const {
    buildLookups();
    return lookups_->firstById.value(id, -1);
}

const Customer* CustomersController::salesCustomerById(const QString& id) const {
    buildLookups();
    const qsizetype i = lookups_->salesById.value(id, -1);
    return i < 0 ? nullptr : &state().customers[i];
}

const Customer* CustomersController::salesCustomerNamed(const QString& name) const {
    buildLookups();
    const qsizetype i = lookups_->salesByName.value(name, -1);
    return i < 0 ? nullptr : &state().customers[i];
}

// Works from the stored balance, not the listed one. Listed at 200 but stored at 150, a change of
// -50 gives 100 in both places.
bool CustomersController::adjustBalance(const QString& id, double amount) {
    const qsizetype index = indexOfId(id);
    if (index < 0) return true;
    std::optional<Customer> stored;
    try {
        stored = readStoredCustomer(database(), id);
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "the stored balance of %s could not be read: %s",
                  qUtf8Printable(id), e.what());
        return false;
    }
    // Falls back to the listed entry when the store returned no row for the id.
    const Customer& found = stored ? *stored : state().customers[index];
    Customer::Changes changes;
    changes.balance = found.balance + amount;
    changes.lastTransactionAt = platform().clock->now();
    const Customer changed = found.copyWith(changes);
    // Stored first, so that a failure leaves memory as it was without a copy of
    // the list.
    if (!storeRow(changed)) return false;
    listRevision_ = nextListRevision();
    // Changes the one entry in place. Its position stays the same, so the lookups are kept and not
    // rebuilt after each sale.
    updateState([&](CustomersState& s) { s.customers[index] = changed; });
    return true;
}

// An open store has the last word, even when it has no such row; the list answers only without
// one.
std::optional<Customer> CustomersController::storedCustomer(const QString& id) {
    if (database().operationalDatabase()) return readStoredCustomer(database(), id);
    const qsizetype index = indexOfId(id);
    if (index < 0) return std::nullopt;
    return state().customers[index];
}

void CustomersController::setSearchQuery(const QString& query) {
    CustomersState::Changes changes;
    changes.searchQuery = query;
    setState(state().copyWith(changes));
}

void CustomersController::setFilterType(std::optional<CustomerType> type) {
    CustomersState::Changes changes;
    changes.filterType = type;
    // An empty filterType alone would read as no change, so clearing the filter needs its own
    // flag.
    changes.clearFilterType = !type;
    setState(state().copyWith(changes));
}

void CustomersController::setShowInactive(bool showInactive) {
    CustomersState::Changes changes;
    changes.showInactive = showInactive;
    setState(state().copyWith(changes));
}

}  // namespace dovrel
