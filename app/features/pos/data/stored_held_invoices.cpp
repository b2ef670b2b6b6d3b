/*
 * Loads the table of held carts and decodes it row by row, so that one damaged row costs that cart
 * and not the others. A failure to load the table itself is outside the try block and reaches the
 * caller.
 */
#include "features/pos/data/stored_held_invoices.h"

#include "core/database/local_database_service.h"
#include "core/database/stored_json_fields.h"
#include "features/pos/data/held_invoice_rows.h"
#include "features/pos/pos_log.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>

namespace dovrel {

StoredHeldInvoices readStoredHeldInvoices(LocalDatabaseService& db) {
    StoredHeldInvoices stored;
    const QList<DbRow> rows = db.loadOperationalRows(heldInvoicesTable, QStringLiteral("id"));
    for (const DbRow& row : rows) {
        const QString id = storedRowId(row);
        // Recorded before decoding, so the id counts as taken even when the next step throws.
        stored.ids.insert(id);
        try {
            stored.invoices.append(heldInvoiceFromRow(row));
        } catch (const std::runtime_error& e) {
            qCWarning(logPos, "the held invoice %s cannot be read and is skipped: %s",
                     qUtf8Printable(id), e.what());
        }
    }
    // Ids are the microseconds of holding: the highest is the newest.
    std::sort(stored.invoices.begin(), stored.invoices.end(),
              [](const HeldInvoice& a, const HeldInvoice& b) {
                  // Compared as numbers, since as text "999" would sort above "1000". An id that
                  // is not a number converts to 0 and lands behind the positive ones.
                  return a.id.toLongLong() > b.id.toLongLong();
              });
    return stored;
}

}  // namespace dovrel
