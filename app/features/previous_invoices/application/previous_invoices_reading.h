#pragma once

#include "features/branches/domain/branch.h"
#include "features/previous_invoices/data/previous_invoices_query.h"
#include "shared/models/customer.h"
#include "shared/models/product.h"

#include <QCoroTask>
#include <QHash>
#include <QList>

namespace dovrel {

class ProviderContainer;

PreviousInvoicesSearch previousInvoicesSearch(const QString& text, const QList<Customer>& customers,
                                              const QList<Branch>& branches);

// The current name of the sale's customer, or the name stored on the sale when no customer
// has its id. `names` maps customer ids to names, the first customer of an id winning.
QHash<QString, QString> customerNames(const QList<Customer>& customers);
QString resolveCustomerName(const Sale& sale, const QHash<QString, QString>& names);

// The catalog's name of the line's product (its id, or its id without a leading "prod-"), in
// the language; the name stored on the line when no product has it.
QString resolveProductName(const SaleItem& item, const QList<Product>& products,
                           const QString& languageCode);

// From the store, with the search resolved against the current customers and branches. An
// empty page or zero figures when the store cannot be read (logged).
PreviousInvoicesPage previousInvoicesPage(ProviderContainer& container,
                                          const PreviousInvoicesFilter& filter,
                                          const std::optional<PreviousInvoicesCursor>& after,
                                          int limit);
PreviousInvoiceFigures previousInvoiceFigures(ProviderContainer& container,
                                              const PreviousInvoicesFilter& filter);

// Prints the sale's receipt again on the main printer; false when it did not print.
QCoro::Task<bool> reprintInvoice(ProviderContainer& container, Sale sale);

}  // namespace dovrel
