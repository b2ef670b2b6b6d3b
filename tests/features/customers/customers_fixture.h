/*
 * Gives the customer tests their sessions, sample customers and a fixture that looks at customers
 * from two sides: the controller's list in memory and the rows of the customers table. Tests
 * compare the two to see whether a change reached both or neither. The controllers are read from
 * the container on every call, so no reference is held here from before a restart.
 */
#pragma once

#include "core/config/build_settings.h"
#include "shared/data/customer_row_mapping.h"
#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/settings/application/settings_providers.h"
#include "support/store_test.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace dovrel::test {

inline AuthSession customersStoreSession(const QString& username = QStringLiteral("admin")) {
    return realStoreSession(username);
}

inline AuthSession customersDemoSession() { return localDemoSession(); }

// The phone is made from the id, so "c-2" gets "0770c-2": different ids have different phones, and
// a search by phone can single one out.
inline Customer customer(const QString& id, const QString& name, double balance,
                         CustomerType type = CustomerType::customer) {
    Customer c;
    c.id = id;
    c.name = name;
    c.phone = QStringLiteral("0770") + id;
    c.type = type;
    c.balance = balance;
    return c;
}

inline QStringList idsOf(const QList<Customer>& customers) {
    QStringList ids;
    for (const Customer& c : customers) ids << c.id;
    return ids;
}

class CustomersTest : public StoreTest {
protected:
    CustomersController& customers() { return container->read(customersProvider); }
    CustomerDebtPaymentsController& payments() {
        return container->read(customerDebtPaymentsProvider);
    }
    // Hands back a copy of the first match, which keeps its values while the list changes later.
    std::optional<Customer> customerById(const QString& id) {
        for (const Customer& c : customers().state().customers) {
            if (c.id == id) return c;
        }
        return std::nullopt;
    }
    // The customers table as stored rows, by name; rows that break the mapping are left out.
    QList<Customer> storedCustomers() {
        QList<Customer> stored;
        for (const DbRow& row : storedRows()) {
            try {
                stored << customerFromRow(row);
            } catch (const RowMappingError&) {
            }
        }
        return stored;
    }
    // Includes the rows that storedCustomers() drops.
    QList<DbRow> storedRows() {
        return db->loadOperationalRows(QStringLiteral("customers"), QStringLiteral("name"));
    }

};

}  // namespace dovrel::test
