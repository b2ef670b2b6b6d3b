#pragma once

#include "shared/models/customer.h"

#include <QHash>
#include <QList>
#include <QString>

namespace dovrel {

// Where each customer is in one list, by id and, for sales, by id and by name; the first of
// each wins and suppliers are no sales customers. Built once per list: over 50,000 customers it
// takes tens of milliseconds, which a download spends on its worker.
class CustomerLookups {
public:
    static CustomerLookups of(const QList<Customer>& customers);

    // Whether these were built over this very list (the same shared data, which they keep
    // until let go of), not another one.
    bool builtFor(const QList<Customer>& customers) const {
        return !over_.isEmpty() && over_.constData() == customers.constData() &&
               over_.size() == customers.size();
    }
    // Kept by the list's owner, which changes the list in place: a share would copy it.
    void letGoOfList() { over_ = {}; }

    QHash<QString, qsizetype> firstById;
    QHash<QString, qsizetype> salesById;
    QHash<QString, qsizetype> salesByName;

private:
    QList<Customer> over_;
};

}  // namespace dovrel
