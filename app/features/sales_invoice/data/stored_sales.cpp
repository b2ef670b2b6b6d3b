#include "features/sales_invoice/data/stored_sales.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/data/stored_json_fields.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "features/sales_invoice/domain/sale_ids.h"

#include <QDebug>
#include <QtConcurrent>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace dovrel {

namespace {

// Rows read at a time: a long history is parsed on every core without being held twice.
constexpr qsizetype kChunk = 4096;

struct Parsed {
    std::optional<StoredSale> sale;
    std::string error;
};

Parsed parse(const DbRow& row) {
    try {
        return Parsed{saleFromRow(row), {}};
    } catch (const std::runtime_error& e) {
        return Parsed{std::nullopt, e.what()};
    }
}

}  // namespace

StoredSales readStoredSales(LocalDatabaseService& db) {
    StoredSales stored;
    std::vector<StoredSale> read;
    const auto take = [&](const QList<DbRow>& rows) {
        const QList<Parsed> parsed = QtConcurrent::blockingMapped(rows, parse);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString id = storedRowId(rows[i]);
            if (const std::int64_t number = recordedSaleNumber(id)) {
                stored.lastSaleNumber = std::max(stored.lastSaleNumber, number);
            } else {
                stored.heldIds.insert(id);
            }
            if (parsed[i].sale) {
                read.push_back(*parsed[i].sale);
            } else {
                ++stored.unreadable;
                qWarning("Dovrel Pos: the stored sale %s cannot be read and is skipped: %s",
                         qUtf8Printable(id), parsed[i].error.c_str());
            }
        }
    };
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        SqliteStatement rows = sql.prepare(QStringLiteral("SELECT * FROM sales"));
        QList<DbRow> chunk;
        chunk.reserve(kChunk);
        while (rows.step()) {
            chunk.append(rows.row());
            if (chunk.size() < kChunk) continue;
            take(chunk);
            chunk.clear();
        }
        take(chunk);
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
