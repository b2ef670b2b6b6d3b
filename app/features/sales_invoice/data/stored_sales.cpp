#include "features/sales_invoice/data/stored_sales.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/data/stored_json_fields.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "features/sales_invoice/domain/sale_ids.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace dovrel {

StoredSales readStoredSales(LocalDatabaseService& db) {
    StoredSales stored;
    std::vector<StoredSale> read;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        // Row by row: a long history is not held twice in memory.
        SqliteStatement rows = sql.prepare(QStringLiteral("SELECT * FROM sales"));
        while (rows.step()) {
            const DbRow row = rows.row();
            const QString id = storedRowId(row);
            if (const std::int64_t number = recordedSaleNumber(id)) {
                stored.lastSaleNumber = std::max(stored.lastSaleNumber, number);
            } else {
                stored.heldIds.insert(id);
            }
            try {
                read.push_back(saleFromRow(row));
            } catch (const std::runtime_error& e) {
                ++stored.unreadable;
                qWarning("Dovrel Pos: the stored sale %s cannot be read and is skipped: %s",
                         qUtf8Printable(id), e.what());
            }
        }
        SqliteStatement queued =
            sql.prepare(QStringLiteral("SELECT reference_id FROM offline_sales_queue"));
        while (queued.step()) {
            const SqlValue reference = queued.columnValue(0);
            if (const auto* id = std::get_if<QString>(&reference)) {
                stored.lastSaleNumber = std::max(stored.lastSaleNumber, recordedSaleNumber(*id));
            }
        }
    });
    std::stable_sort(read.begin(), read.end(), [](const StoredSale& a, const StoredSale& b) {
        return a.position > b.position;
    });
    stored.lastPosition = static_cast<std::int64_t>(read.size()) + stored.unreadable;
    stored.sales.reserve(static_cast<qsizetype>(read.size()));
    for (StoredSale& s : read) {
        stored.lastPosition = std::max(stored.lastPosition, s.position);
        stored.sales.append(std::move(s.sale));
    }
    return stored;
}

}  // namespace dovrel
