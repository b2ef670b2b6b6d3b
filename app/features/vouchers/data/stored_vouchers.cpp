#include "features/vouchers/data/stored_vouchers.h"

#include "core/database/local_database_service.h"
#include "core/database/stored_json_fields.h"
#include "features/accounts/domain/document_sequence.h"
#include "features/vouchers/data/voucher_rows.h"
#include "features/vouchers/vouchers_log.h"

#include <QDebug>

#include <algorithm>

namespace dovrel {

StoredVouchers readStoredVouchers(LocalDatabaseService& db) {
    StoredVouchers stored;
    const QList<DbRow> rows =
        db.loadOperationalRows(vouchersTable, QStringLiteral("created_at"), SortOrder::descending);
    stored.lastSequence = static_cast<int>(rows.size());
    for (const DbRow& row : rows) {
        const QString id = storedRowId(row);
        stored.lastSequence = std::max(stored.lastSequence, documentSequence(id));
        try {
            const QString number = row.optionalText(QStringLiteral("number")).value_or(QString());
            stored.lastSequence = std::max(stored.lastSequence, documentSequence(number));
            stored.vouchers.append(voucherFromRow(row));
        } catch (const std::runtime_error& e) {
            ++stored.unreadable;
            qCWarning(logVouchers, "the stored voucher %s cannot be read and is skipped: %s",
                     qUtf8Printable(id), e.what());
        }
    }
    std::stable_sort(stored.vouchers.begin(), stored.vouchers.end(),
                     [](const Voucher& a, const Voucher& b) {
                         return documentSequence(a.id) > documentSequence(b.id);
                     });
    return stored;
}

}  // namespace dovrel
