#pragma once

#include "core/state/state_controller.h"
#include "features/customers/application/customers_download.h"
#include "features/customers/domain/customer_lookups.h"
#include "features/customers/domain/customers_state.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

class LocalDatabaseService;
class ProviderContainer;

// The store's customers and suppliers with the customers screen's filters. The stored table is
// read while the controller is built (a demo store with an empty table gets the seed records,
// written at once). A change writes only the rows it touches, so a row that could not be read
// is never overwritten by a change of another one; only the server's list replaces the table.
class CustomersController final : public StateController<CustomersState> {
public:
    explicit CustomersController(ProviderContainer& container);

    // From a sync download: the server's list replaces the local one, except that a customer
    // named in `unconfirmed` (its sales or debt payments wait for the server) keeps its local
    // balance, and the customers made here or named in `unconfirmed` that the list lacks stay
    // as they are. A customer made here that the list names is the server's from then on.
    // Throws what the database throws; the list is set anyway.
    void replaceFromServer(const QList<Customer>& customers, const QSet<QString>& unconfirmed);
    // The same for a list planned and written on a worker (planCustomersDownload), in the
    // transaction that is open: publishes what the plan changes, writing nothing.
    void adoptDownload(const CustomersDownload& plan);
    // The server's list with nothing waiting.
    void replaceAll(const QList<Customer>& customers);
    // Appended as given, without an id or duplicate check, and marked as made here. False when
    // the store refused the row, which is then not listed: each change is stored first.
    bool addCustomer(const Customer& customer);
    // The id of a new customer: "customer-" and the time, one step later while a customer the
    // store holds (listed, or kept unread) has that id, so that no new one replaces another.
    QString freeCustomerId(std::int64_t time) const;
    // Replaces every entry with the record's id; an unknown id changes nothing. False when the
    // store refused the row.
    bool updateCustomer(const Customer& customer);
    // Removes every entry with the id. A guarded action: false, changing nothing, unless the
    // current user holds "records.delete" (mayDeleteCustomers) and the store removed the row.
    bool deleteCustomer(const QString& id);
    // Sets (not flips) the active flag of the first entry with the id.
    void toggleCustomerStatus(const QString& id, bool isActive);
    // Adds the signed amount to the balance of the first entry with the id and stamps its last
    // transaction now; an unknown id changes nothing. False when the change could not be
    // stored: the list is then as it was, and a caller inside a transaction must roll it back.
    // The balance moved is the stored one: a download may have written the row since this list
    // was read.
    [[nodiscard]] bool adjustBalance(const QString& id, double amount);
    // The customer as the store holds it now, read in the caller's transaction; as listed here
    // when no store is open. None when there is no such customer. Throws what the database
    // throws, a row that cannot be read included.
    std::optional<Customer> storedCustomer(const QString& id);

    // The first customer sales may name (not a supplier) with the id, or with exactly the name;
    // null for none. Valid until the next change of the list.
    const Customer* salesCustomerById(const QString& id) const;
    const Customer* salesCustomerNamed(const QString& name) const;

    // New at every change of the list (a balance included), not at a change of the filters;
    // never the same for two controllers.
    quint64 listRevision() const { return listRevision_; }

    void setSearchQuery(const QString& query);
    void setFilterType(std::optional<CustomerType> type);
    void setShowInactive(bool showInactive);

private:
    void restore(bool seeded);
    // With lookups built over that very list elsewhere, they are taken instead of built here.
    void setCustomers(QList<Customer> customers, const CustomerLookups* lookups = nullptr);
    // Writes one record's row; false (logged) when the write failed.
    bool storeRow(const Customer& customer);
    void writeWholeList(const QList<Customer>& customers);
    LocalDatabaseService& database();
    // The position of the first entry with the id, or -1.
    qsizetype indexOfId(const QString& id) const;
    void buildLookups() const;

    ProviderContainer& container_;
    // Rows that could not be read; the server's list leaves them in place unless it names them.
    QStringList unreadableIds_;
    bool tableUnread_ = false;
    QSet<QString> madeHere_;
    bool madeHereUnread_ = false;
    // Positions by id and name, built when first asked after a change of the list: a sale looks
    // its customer up among tens of thousands.
    mutable std::optional<CustomerLookups> lookups_;
    quint64 listRevision_;
};

}  // namespace dovrel
