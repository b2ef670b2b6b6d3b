#pragma once

#include "shared/models/customer.h"
#include "shared/models/payment_method.h"
#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>

namespace dovrel {

class LocalDatabaseService;

// The open store's tables of the records the platform server also holds; nothing without an
// open store. Each replace rewrites its whole table in one transaction.
void replaceCategories(LocalDatabaseService& store, const QList<ProductCategory>& categories);
void replaceProducts(LocalDatabaseService& store, const QList<Product>& products);
void replaceCustomers(LocalDatabaseService& store, const QList<Customer>& customers);
void replacePaymentMethods(LocalDatabaseService& store, const QList<PaymentMethod>& methods);
QList<ProductCategory> loadCategories(LocalDatabaseService& store);  // by name_ar
QList<Product> loadProducts(LocalDatabaseService& store);            // by name_ar
QList<Customer> loadCustomers(LocalDatabaseService& store);          // by name

}  // namespace dovrel
