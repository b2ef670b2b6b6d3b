/*
 * Puts a store with known contents under the purchase tests and gives them short ways to read what
 * a save did to it. The constructor signs in and then adds the branch, products and suppliers
 * through the application's controllers, so each test body starts with them in place. A test then
 * changes the draft through those same controllers and checks the outcome in their state or,
 * through counted rows, in the database itself.
 */
#pragma once

#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/products/catalog_fixture.h"
#include "features/purchases/application/purchases_providers.h"
#include "features/stock/application/stock_providers.h"
#include "support/store_test.h"

#include <gtest/gtest.h>

namespace dovrel::test {

inline Customer supplier(const QString& id, const QString& name) {
    Customer c;
    c.id = id;
    c.name = name;
    // The id goes into the phone so that two suppliers differ in it: supplier-1 gets
    // 0780supplier-1.
    c.phone = QStringLiteral("0780") + id;
    c.type = CustomerType::supplier;
    return c;
}

inline Branch branchNamed(const QString& id, const QString& name) {
    Branch b;
    b.id = id;
    b.name = name;
    return b;
}

// A signed-in real store with two branches, two products (tea held at the main branch only)
// and two suppliers.
class PurchasesStoreTest : public StoreTest {
protected:
    // The constants declared at the end of the class are initialized before this body runs, so
    // karada, tea and nour can be used here.
    PurchasesStoreTest() {
        signIn();
        container->read(branchesProvider).addBranch(branchNamed(karada, QStringLiteral("الكرادة")));
        catalog().createProduct(tea, QStringLiteral("branch-main"));
        catalog().createProduct(sugar, QStringLiteral("branch-main"));
        customers().addCustomer(nour);
        customers().addCustomer(hadi);
    }

    ProductCatalogController& catalog() { return container->read(productCatalogProvider); }
    ProductInventoryNotifier& inventory() { return container->read(productInventoryProvider); }
    CustomersController& customers() { return container->read(customersProvider); }
    PurchaseController& purchases() { return container->read(purchaseProvider); }
    const Purchase& draft() { return purchases().state().draft; }
    JournalEntriesController& journal() { return container->read(journalEntriesProvider); }

    // Passes the catalog's stock figure to stockFor along with the ids, or nullopt when the index
    // does not know the product. Tea starts at 10, so a saved purchase of 4 makes this 14.
    qint64 stockOf(const QString& productId,
                   const QString& branchId = QStringLiteral("branch-main")) {
        const auto& index = catalog().index();
        const qsizetype i = index->indexOfId(productId);
        return inventory().stockFor(
            branchId, productId,
            i < 0 ? std::nullopt : std::optional<qint64>(index->products()[i].stock));
    }
    double balanceOf(const QString& customerId) {
        for (const Customer& c : customers().state().customers) {
            if (c.id == customerId) return c.balance;
        }
        // An unknown id gives -1, so a missing supplier is not mistaken for one with a balance of
        // 0.
        return -1;
    }
    std::int64_t storedRows(const QString& table, const QString& where = QStringLiteral("1")) {
        // Stays -1 if the query never runs, a value count(*) cannot give. Both arguments become
        // part of the SQL text, and the default condition 1 holds for every row.
        std::int64_t count = -1;
        db->runInOperationalTransaction([&](SqliteDatabase& d) {
            count = d.queryFirst(
                         QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2").arg(table, where))
                        ->requiredInt(QStringLiteral("n"));
        });
        return count;
    }
    // Everything a save may touch, to compare before and after a failure.
    struct Footprint {
        // footprint() fills these by position and all six have the same type, so a change of order
        // here must be made there too or the counts swap without a compile error.
        std::int64_t purchases, movements, journal, audit, branchStock, transfers;
        QList<Customer> customers;
        friend bool operator==(const Footprint&, const Footprint&) = default;
    };
    Footprint footprint() {
        // Drafts are left out, so this count rises when a purchase is really saved and not while
        // one is being built.
        return {storedRows(QStringLiteral("purchases"), QStringLiteral("is_draft = 0")),
                storedRows(QStringLiteral("stock_movements")),
                storedRows(QStringLiteral("journal_entries")),
                storedRows(QStringLiteral("audit_entries")),
                storedRows(QStringLiteral("branch_stock")),
                storedRows(QStringLiteral("inventory_transfers")),
                customers().state().customers};
    }
    QString today() { return formatFixed(platform().clock->now(), QStringLiteral("yyyyMMdd")); }

    const QString karada = QStringLiteral("branch-karada");
    const Product tea = item(QStringLiteral("p-tea"), QStringLiteral("شاي"), 10);
    const Product sugar = item(QStringLiteral("p-sugar"), QStringLiteral("سكر"), 4);
    const Customer nour = supplier(QStringLiteral("supplier-1"), QStringLiteral("شركة النور"));
    const Customer hadi = supplier(QStringLiteral("supplier-2"), QStringLiteral("مكتب الهادي"));
};

}  // namespace dovrel::test
