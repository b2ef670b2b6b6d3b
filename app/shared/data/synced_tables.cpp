/*
 * Moves whole lists of synced records between memory and the tables of the operational database.
 * Each function asks the store for that database first and does nothing, or returns an empty list,
 * when there is none. The row mapping functions do the conversion in both directions, so table
 * names here and column names there must agree with the schema. Payment methods have a replace but
 * no load.
 */
#include "shared/data/synced_tables.h"

#include "core/database/local_database_service.h"
#include "core/database/table_rows.h"
#include "shared/data/customer_row_mapping.h"
#include "shared/data/payment_method_row_mapping.h"
#include "shared/data/product_category_row_mapping.h"
#include "shared/data/product_row_mapping.h"

namespace dovrel {

// The list must be complete, since it takes the place of the whole table and is not merged into
// it.
void replaceCategories(LocalDatabaseService& store, const QList<ProductCategory>& categories) {
    if (auto db = store.operationalDatabase()) {
        replaceTableRows(*db, QStringLiteral("categories"),
                         rowsOf(categories, productCategoryToRow));
    }
}

void replaceProducts(LocalDatabaseService& store, const QList<Product>& products) {
    if (auto db = store.operationalDatabase()) {
        replaceTableRows(*db, QStringLiteral("products"), rowsOf(products, productToRow));
    }
}

// Without an open store the list is dropped silently; the caller gets no sign that nothing was
// written.
void replaceCustomers(LocalDatabaseService& store, const QList<Customer>& customers) {
    if (auto db = store.operationalDatabase()) {
        replaceTableRows(*db, QStringLiteral("customers"), rowsOf(customers, customerToRow));
    }
}

void replacePaymentMethods(LocalDatabaseService& store, const QList<PaymentMethod>& methods) {
    if (auto db = store.operationalDatabase()) {
        replaceTableRows(*db, QStringLiteral("payment_methods"),
                         rowsOf(methods, paymentMethodToRow));
    }
}

QList<ProductCategory> loadCategories(LocalDatabaseService& store) {
    auto db = store.operationalDatabase();
    // An empty result can mean no open store or an empty table, and callers cannot tell which.
    if (!db) return {};
    return loadMapped(*db, QStringLiteral("categories"), QStringLiteral("name_ar"),
                      SortOrder::ascending, productCategoryFromRow);
}

QList<Product> loadProducts(LocalDatabaseService& store) {
    auto db = store.operationalDatabase();
    if (!db) return {};
    return loadMapped(*db, QStringLiteral("products"), QStringLiteral("name_ar"),
                      SortOrder::ascending, productFromRow);
}

// Sorted by "name", because the customers table has no name_ar column in its row mapping.
QList<Customer> loadCustomers(LocalDatabaseService& store) {
    auto db = store.operationalDatabase();
    if (!db) return {};
    return loadMapped(*db, QStringLiteral("customers"), QStringLiteral("name"),
                      SortOrder::ascending, customerFromRow);
}

}  // namespace dovrel
