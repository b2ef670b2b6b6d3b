/*
 * Sets up a signed-in store with two products and two customers for sales tests, and gives those
 * tests short ways to act on it and look into it. The constructor fills the store through the same
 * controllers that the accessors return, so a test starts from known stock and prices. Results can
 * be checked at two levels: through what the controllers hold, or through rows read straight from
 * the database.
 */
#pragma once

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/auth/application/auth_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/pos/application/pos_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/stock/application/stock_providers.h"
#include "features/sync/application/sync_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/products/catalog_fixture.h"
#include "support/store_test.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace dovrel::test {

// Starts from item() and overrides only the category and the price, so the remaining fields stay
// as item() set them.
inline Product catalogProduct(const QString& id, const QString& nameAr, double price,
                              qint64 stock) {
    Product p = item(id, nameAr, stock);
    p.categoryId = QStringLiteral("drinks");
    p.price = price;
    return p;
}

// Who sells beyond stock: only a user with "pos.negative_sale" while the switch is on.
struct OversellCase {
    const char* user;  // "admin" holds every permission, "mansour.pos" is a plain cashier
    bool switchOn;
    bool allowed;
};
// Each of the two conditions is missing once, then both hold: the permission without the switch is
// refused, and so is the switch without the permission.
inline constexpr OversellCase oversellCases[] = {
    {"admin", false, false},
    {"mansour.pos", true, false},
    {"admin", true, true},
};

// The phone is "0770" followed by the id, so different ids give different phones; "customer-9"
// gets "0770customer-9".
inline Customer saleCustomer(const QString& id, const QString& name,
                             CustomerType type = CustomerType::customer) {
    Customer c;
    c.id = id;
    c.name = name;
    c.phone = QStringLiteral("0770") + id;
    c.type = type;
    return c;
}

// A signed-in real store with a catalog, the cash customer and one named customer.
class SalesStoreTest : public StoreTest {
protected:
    // The sign-in comes first so that the products and customers are created under a session. The
    // members tea, coffee and ali are declared further down, but their initializers run before
    // this body, so they can be used here.
    SalesStoreTest() {
        signIn();
        catalog().createProduct(tea, QStringLiteral("branch-main"));
        catalog().createProduct(coffee, QStringLiteral("branch-main"));
        customers().addCustomer(saleCustomer(QStringLiteral("cash-customer"),
                                             QStringLiteral("عميل نقدي"), CustomerType::cash));
        customers().addCustomer(ali);
    }

    // "admin" may do everything; "mansour.pos" is a cashier without "pos.negative_sale" and
    // "records.delete".
    void signInAs(const char* username) { signIn(realStoreSession(QString::fromLatin1(username))); }
    // Signs in before setting the switch, so the setting is changed in the session of the user
    // under test.
    void actAs(const OversellCase& c) {
        signInAs(c.user);
        allowNegativeStock(c.switchOn);
    }
    // ASSERT_TRUE returns from this helper only: a failure marks the test as failed, but the
    // calling test body goes on.
    void openShift() { ASSERT_TRUE(shifts().openShift(std::nullopt, 0)); }
    void allowNegativeStock(bool on) {
        ASSERT_TRUE(
            container->read(operationalSettingsProvider).update({.allowNegativeStockSales = on}));
    }
    // Runs what was left for the next turn of the event loop.
    static void settle() { QCoreApplication::processEvents(); }

    SalesController& sales() { return container->read(salesProvider); }
    const Sale& draft() { return sales().state().draft; }
    PosController& pos() { return container->read(posControllerProvider); }
    ProductCatalogController& catalog() { return container->read(productCatalogProvider); }
    ProductInventoryNotifier& inventory() { return container->read(productInventoryProvider); }
    CustomersController& customers() { return container->read(customersProvider); }
    WorkSessionsController& shifts() { return container->read(workSessionsProvider); }
    const std::optional<WorkShift>& activeShift() {
        return container->read(activeWorkShiftProvider).state();
    }
    StockMovementsController& movements() { return container->read(stockMovementsProvider); }
    JournalEntriesController& journal() { return container->read(journalEntriesProvider); }
    AuditLogController& auditLog() { return container->read(auditLogProvider); }

    qint64 stockOf(const QString& productId,
                   const QString& branchId = QStringLiteral("branch-main")) {
        return inventory().stockFor(branchId, productId);
    }
    // Searches the controller's list. An unknown id gives -1 and not 0, so a missing customer
    // cannot pass for one with nothing owed.
    double balanceOf(const QString& customerId) {
        for (const Customer& c : customers().state().customers) {
            if (c.id == customerId) return c.balance;
        }
        return -1;
    }

    // The count starts at -1, so a callback that never sets it cannot be mistaken for an empty
    // table, which gives 0. The result is written through a reference and is valid once the
    // transaction call has returned.
    std::int64_t storedRows(const char* table) {
        std::int64_t count = -1;
        db->runInOperationalTransaction(
            [&](SqliteDatabase& d) { count = d.countRows(QString::fromLatin1(table)); });
        return count;
    }
    // Reads the branch_stock table itself, where stockOf() asks the inventory controller;
    // comparing the two shows whether memory and database agree. Empty means there is no row for
    // that branch and product, which differs from a stored quantity of 0.
    std::optional<std::int64_t> storedQuantity(
        const QString& productId, const QString& branchId = QStringLiteral("branch-main")) {
        std::optional<std::int64_t> quantity;
        db->runInOperationalTransaction([&](SqliteDatabase& d) {
            const auto row = d.queryFirst(
                QStringLiteral("SELECT quantity FROM branch_stock WHERE branch_id = ? AND "
                               "product_id = ?"),
                {branchId, productId});
            if (row) quantity = row->requiredInt(QStringLiteral("quantity"));
        });
        return quantity;
    }

    // These are the values at creation and do not follow later sales; stockOf() gives the current
    // figure. Tea starts with 10 and coffee with 3, so selling 4 coffees already goes beyond
    // stock.
    const Product tea = catalogProduct(QStringLiteral("p-tea"), QStringLiteral("شاي"), 2500, 10);
    const Product coffee =
        catalogProduct(QStringLiteral("p-coffee"), QStringLiteral("قهوة"), 4000, 3);
    const Customer ali = saleCustomer(QStringLiteral("customer-9"), QStringLiteral("علي"));
};

}  // namespace dovrel::test
