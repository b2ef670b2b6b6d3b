#pragma once

#include "core/utils/record_changes.h"
#include "features/customers/domain/customer_lookups.h"
#include "shared/models/customer.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace dovrel {

class SqliteDatabase;

// The server's customers planned against what the store holds, on a worker, as
// CustomersController::replaceFromServer would apply them: the list the customers become and
// the rows that take the store there. A list the same as the stored one is left out: nothing of
// it is written or published.
struct CustomersDownload {
    std::optional<QList<Customer>> customers{};  // set only where the list changes
    QStringList named{};  // made here, now named by the server: the server's from now on
    RecordChanges<Customer> rows{};
    QList<Customer> merged{};  // the list the store holds after the write
    // Stored rows that could not be read, never deleted; with the whole table unread, none is.
    QSet<QString> unreadable{};
    bool tableUnread = false;
    // Kept for bringing the list up to the store again, which then reads only what can change
    // here: the ids of the server's customers, whether each comes once, and what the list was
    // last merged with (none yet: merged again at the first catch-up).
    QSet<QString> serverIds{};
    bool serverOnce = true;
    std::optional<QList<Customer>> mergedWith{};
    // Built over *customers on the worker, so that the window's thread takes them instead of
    // building them at the first sale; none, or built over another list, is built there.
    std::shared_ptr<const CustomerLookups> lookups{};
    QSet<QString> mergedMadeHere{};
    QSet<QString> mergedUnconfirmed{};

    bool changes() const { return customers || !named.isEmpty(); }
    // Every record of a list that differs is written, not only those that differ: the server's
    // customers changed here after the plan go back to the server's too, as the list published
    // holds them. A list the same as the stored one stays unwritten.
    void writeWhole() {
        // Shared, not copied, when no id comes twice.
        if (customers) rows.written = serverOnce ? merged : recordChanges({}, merged).written;
    }
    // Builds the lookups unless they were built over the list as it is.
    void keepLookups() {
        if (customers && (!lookups || !lookups->builtFor(*customers))) {
            lookups = std::make_shared<const CustomerLookups>(CustomerLookups::of(*customers));
        }
    }
};

// Reads the customers through the connection and plans the server's list; a customer named in
// `unconfirmed` keeps its stored balance, and stays while the list lacks it. Throws what the
// database throws, also when the marks of the customers made here cannot be read.
CustomersDownload planCustomersDownload(SqliteDatabase& db, const QList<Customer>& server,
                                        const QSet<QString>& unconfirmed);

// Brings a plan that writes its list whole up to the store as the connection reads it (a read
// snapshot: the write that follows must find nothing committed since): the customers made here
// and those in `unconfirmed` (read in the same snapshot) are read again and kept as they are,
// and the stored customers the list lacks are deleted. The server's other customers are written
// as the server has them in any case; the list is merged again only when those kept changed. A
// plan that leaves the list unwritten is left as it is. `between` runs at least every few
// milliseconds of a long list (it may throw to stop it; the next call does what was left).
void refreshCustomersDownload(SqliteDatabase& db, CustomersDownload& plan,
                              const QList<Customer>& server, const QSet<QString>& unconfirmed,
                              const std::function<void()>& between = {});

// Writes the plan's rows and marks, joining the connection's open transaction; `between` runs
// between pieces of the writing (it may throw to stop it).
void writeCustomersDownload(SqliteDatabase& db, const CustomersDownload& plan,
                            const std::function<void()>& between = {});

}  // namespace dovrel
