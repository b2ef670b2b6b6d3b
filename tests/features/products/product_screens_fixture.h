/*
 * Two fixtures prepare a signed-in store for tests of the catalog's screens, the second with the
 * seed catalog already loaded. Setup runs in the constructors, base first, so the theme, layout
 * direction, translator and sign-in are in place before any products are written. Tests change
 * things through the controllers or admin(), then compare the catalog's state with what the
 * helpers read straight from the database.
 */
#pragma once

#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/products/application/catalog_administration.h"
#include "features/products/application/products_providers.h"
#include "features/products/catalog_fixture.h"
#include "features/stock/application/stock_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"
#include "support/store_test.h"

#include <QApplication>
#include <QGuiApplication>

namespace dovrel::test {

// A signed-in real store with its screens in the light theme, right to left as the shop sees
// them.
class CatalogScreensTest : public StoreTest {
protected:
    CatalogScreensTest() {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        // The provider hands out a pointer to the fixture's own translator, so the screens and the
        // test share one. This is done before signing in, so whatever starts then already finds
        // it.
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        signIn();
    }
    // The layout direction belongs to the whole application, not to this test, so it is put back
    // for the tests that follow in the same process.
    ~CatalogScreensTest() override { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    // Members are initialized before the constructor's body runs, so the translator exists by the
    // time the body sets it up, although it is declared further down.
    Translator translator{env.path(QStringLiteral("lang.ini"))};

    ProductCatalogController& catalog() { return container->read(productCatalogProvider); }
    ProductInventoryNotifier& inventory() { return container->read(productInventoryProvider); }
};

// The same store holding the seed catalog.
class ProductScreensTest : public CatalogScreensTest {
protected:
    ProductScreensTest() {
        // The base constructor has already signed in, so the seeds go into that user's store.
        catalog().replaceCategories(seedCategories());
        catalog().replaceProducts(seedProducts());
    }
    // As the composition layer answers it: the signed-in user's "records.delete".
    DeleteRight deleteRight() {
        // A function is returned rather than an answer: the permission is looked up at each call,
        // so a change of rights in mid-test counts. It holds this fixture's address and must not
        // outlive it.
        return [this] {
            return container->read(permissionAccessProvider)
                .state()
                .can(PermissionKeys::recordsDelete);
        };
    }
    CatalogAdministration admin() { return CatalogAdministration(*container, deleteRight()); }
    const QList<Product>& products() { return catalog().state().products; }
    // The product is returned as a copy, so a test can keep it from before a change and compare it
    // with the one after.
    std::optional<Product> product(const QString& id) {
        for (const Product& p : products()) {
            if (p.id == id) return p;
        }
        return std::nullopt;
    }
    // The stock column of the product's stored row; none when there is no row.
    std::optional<std::int64_t> storedStock(const QString& id) {
        // The rows are read from the database and not from the controller, which shows whether a
        // change was really saved. The value can differ from the catalog's if saving went wrong.
        for (const DbRow& row : db->loadOperationalRows(QStringLiteral("products"),
                                                       QStringLiteral("id"))) {
            if (row.requiredText(QStringLiteral("id")) == id) {
                return row.requiredInt(QStringLiteral("stock"));
            }
        }
        return std::nullopt;
    }
    // The branch's stored quantity of the product; none without a row.
    std::optional<std::int64_t> storedQuantity(const QString& branchId, const QString& id) {
        // The transaction's callback passes its result out through this variable, which stays
        // empty when the query finds no row.
        std::optional<std::int64_t> quantity;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            // Both ids go in with a single arg call, which fills the two places in one pass. With
            // two calls in a row, a "%2" inside the first id would be replaced as well.
            for (const DbRow& row : sql.query(
                     QStringLiteral("SELECT quantity FROM branch_stock WHERE branch_id = '%1' "
                                    "AND product_id = '%2'")
                         .arg(branchId, id))) {
                quantity = row.requiredInt(QStringLiteral("quantity"));
            }
        });
        return quantity;
    }
    // Works for tables with a text column "id"; branch_stock, which is looked up by branch and
    // product, is read by the helper above.
    QStringList storedIds(const QString& table) {
        QStringList ids;
        for (const DbRow& row : db->loadOperationalRows(table, QStringLiteral("id"))) {
            ids << row.requiredText(QStringLiteral("id"));
        }
        return ids;
    }
    qsizetype movementCount() {
        // The stored movements are counted as a whole, so a test compares the number before and
        // after an action to see what it added.
        return container->read(stockMovementsProvider).stored().size();
    }
    qsizetype auditCount() { return container->read(auditLogProvider).stored().size(); }
};

}  // namespace dovrel::test
