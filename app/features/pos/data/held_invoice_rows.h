#pragma once

#include "core/database/db_row.h"
#include "features/pos/domain/held_invoice.h"

#include <QString>

namespace dovrel {

inline const QString heldInvoicesTable = QStringLiteral("held_invoices");

// The row of held_invoices: the held cart as JSON in data, each line with its whole product as
// it was when the line was made.
DbRow heldInvoiceRow(const HeldInvoice& invoice);

// Throws StoredRowError or RowMappingError for a row that breaks its form.
HeldInvoice heldInvoiceFromRow(const DbRow& row);

}  // namespace dovrel
