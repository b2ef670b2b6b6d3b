/*
 * Prepares searches over past invoices, reads pages and totals for them, resolves the names to
 * show and reprints receipts. Page and totals build their search the same way from the filter,
 * customers and branches, then pass it to the database readers. Failures are logged and become an
 * empty result or false.
 */
#include "features/previous_invoices/application/previous_invoices_reading.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/previous_invoices/previous_invoices_log.h"
#include "features/printing/application/printing_providers.h"

#include <QSet>

#include <exception>

namespace dovrel {

PreviousInvoicesSearch previousInvoicesSearch(const QString& text, const QList<Customer>& customers,
                                              const QList<Branch>& branches) {
    PreviousInvoicesSearch search;
    search.text = text.trimmed().toLower();
    // A blank search leaves all id lists empty, the known customers included.
    if (search.text.isEmpty()) return search;
    QSet<QString> seen;
    for (const Customer& c : customers) {
        // The first customer of an id names its sales.
        if (seen.contains(c.id)) continue;
        seen.insert(c.id);
        // Collected whether or not the name matches, so it covers every distinct customer id.
        search.knownCustomerIds << c.id;
        if (c.name.toLower().contains(search.text)) search.matchingCustomerIds << c.id;
    }
    for (const Branch& b : branches) {
        if (b.name.toLower().contains(search.text)) search.matchingBranchIds << b.id;
    }
    return search;
}

// The first entry of an id wins, as in the search. If c1 is listed as "Alpha" and later as "Beta",
// it is shown as "Alpha" and a search for "beta" does not match it.
QHash<QString, QString> customerNames(const QList<Customer>& customers) {
    QHash<QString, QString> names;
    for (const Customer& c : customers) {
        if (!names.contains(c.id)) names.insert(c.id, c.name);
    }
    return names;
}

QString resolveCustomerName(const Sale& sale, const QHash<QString, QString>& names) {
    // A sale without a customer id, or with one not in the list, falls back to the name stored on
    // the sale.
    if (sale.customerId) {
        const auto found = names.constFind(*sale.customerId);
        if (found != names.constEnd()) return *found;
    }
    return sale.customerName;
}

QString resolveProductName(const SaleItem& item, const QList<Product>& products,
                           const QString& languageCode) {
    QString bare = item.productId;
    // The prefix is five characters long, so "prod-17" is looked up as both "prod-17" and "17".
    // The first product in list order that fits either form wins; with none, the name stored on
    // the item is used.
    if (bare.startsWith(QStringLiteral("prod-"))) bare.remove(0, 5);
    for (const Product& p : products) {
        if (p.id == item.productId || p.id == bare) return p.displayName(languageCode);
    }
    return item.productName;
}

PreviousInvoicesPage previousInvoicesPage(ProviderContainer& container,
                                          const PreviousInvoicesFilter& filter,
                                          const std::optional<PreviousInvoicesCursor>& after,
                                          int limit) {
    // The provider reads are inside the try as well, so their exceptions also end in an empty
    // page. To the caller that looks like a search without hits; only the log tells them apart.
    try {
        const PreviousInvoicesSearch search =
            previousInvoicesSearch(filter.search, container.read(customersProvider).state().customers,
                                   container.read(branchesProvider).state());
        return readPreviousInvoicesPage(*container.read(localDatabaseProvider), filter, search,
                                        after, limit);
    } catch (const std::exception& e) {
        qCWarning(logPreviousInvoices, "the invoices could not be read: %s", e.what());
        return {};
    }
}

PreviousInvoiceFigures previousInvoiceFigures(ProviderContainer& container,
                                              const PreviousInvoicesFilter& filter) {
    try {
        const PreviousInvoicesSearch search =
            previousInvoicesSearch(filter.search, container.read(customersProvider).state().customers,
                                   container.read(branchesProvider).state());
        return readPreviousInvoiceFigures(*container.read(localDatabaseProvider), filter, search);
    } catch (const std::exception& e) {
        qCWarning(logPreviousInvoices, "the invoice figures could not be read: %s", e.what());
        return {};
    }
}

// The sale is taken by value to survive the suspension while printing; the container is a
// reference and must stay alive. The result is the print service's own answer, or false if it
// throws.
QCoro::Task<bool> reprintInvoice(ProviderContainer& container, Sale sale) {
    const QString branch = shownBranchName(container, sale.branchId);
    try {
        co_return co_await container.read(salesPrintServiceProvider).printThermalReceipt(branch, sale);
    } catch (const std::exception& e) {
        qCWarning(logPreviousInvoices, "the receipt of %s could not be built: %s",
                  qUtf8Printable(sale.invoiceNumber), e.what());
    }
    co_return false;
}

}  // namespace dovrel
