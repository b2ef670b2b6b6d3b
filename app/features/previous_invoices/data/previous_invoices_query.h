#pragma once

#include "features/previous_invoices/domain/previous_invoice_figures.h"
#include "features/previous_invoices/domain/previous_invoices_filter.h"
#include "shared/models/sale.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;

// The search text, lower-cased and trimmed, and what the names it matches resolve to: a sale
// is found by its number, by the current name of its customer (the stored name when its
// customer is not known) or by the name of its branch.
struct PreviousInvoicesSearch {
    QString text;
    QStringList matchingCustomerIds;
    QStringList knownCustomerIds;
    QStringList matchingBranchIds;
};

// Where the next page starts: below the last sale taken, newest first.
struct PreviousInvoicesCursor {
    QString createdAt;
    std::int64_t row = 0;
};

struct PreviousInvoicesPage {
    QList<Sale> sales;
    std::optional<PreviousInvoicesCursor> next;  // none: nothing more
};

// Up to limit recorded sales that pass the filter, newest first, after the cursor. Rows that
// cannot be read are skipped (logged). Nothing without an open store.
PreviousInvoicesPage readPreviousInvoicesPage(LocalDatabaseService& db,
                                              const PreviousInvoicesFilter& filter,
                                              const PreviousInvoicesSearch& search,
                                              const std::optional<PreviousInvoicesCursor>& after,
                                              int limit);
PreviousInvoiceFigures readPreviousInvoiceFigures(LocalDatabaseService& db,
                                                  const PreviousInvoicesFilter& filter,
                                                  const PreviousInvoicesSearch& search);

}  // namespace dovrel
