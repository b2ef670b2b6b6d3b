#include "features/stock/data/stored_stock_movements.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "core/platform/platform_services.h"
#include "features/stock/stock_log.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace dovrel {

namespace {

QString text(const nlohmann::ordered_json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_string()) {
        throw RowMappingError(std::string("the movement has no text ") + key);
    }
    return QString::fromStdString(it->get<std::string>());
}

StockMovement fromData(const SqlValue& value) {
    const auto data = storedJson(value);
    if (!data.is_object()) throw RowMappingError("the movement's data is not a JSON object");
    return StockMovement{text(data, "id"), text(data, "productId"), text(data, "branchId")};
}

}  // namespace

QList<StockMovement> readStockMovements(LocalDatabaseService& db, qsizetype offset,
                                        qsizetype limit) {
    QList<StockMovement> movements;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        SqliteStatement rows =
            sql.prepare(QStringLiteral("SELECT id, data FROM stock_movements ORDER "
                                       "BY position DESC, rowid DESC "
                                       "LIMIT ? OFFSET ?"));
        rows.bindAll({static_cast<std::int64_t>(limit), static_cast<std::int64_t>(offset)});
        while (rows.step()) {
            try {
                movements.append(fromData(rows.columnValue(1)));
            } catch (const RowMappingError& e) {
                qCWarning(logStock, "the stored stock movement %s cannot be read and is skipped: %s",
                         qUtf8Printable(storedText(rows.columnValue(0))), e.what());
            }
        }
    });
    return movements;
}

std::int64_t lastStockMovementPosition(LocalDatabaseService& db) {
    std::int64_t last = 0;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        const auto row = sql.queryFirst(
            QStringLiteral("SELECT max(coalesce((SELECT max(position) FROM stock_movements), 0), "
                           "(SELECT count(*) FROM stock_movements)) AS last"));
        last = row ? row->requiredInt(QStringLiteral("last")) : 0;
    });
    return last;
}

bool isStockMovementStored(LocalDatabaseService& db, const QString& id) {
    return db.hasOperationalRow(QStringLiteral("stock_movements"), id);
}

void insertStockMovements(LocalDatabaseService& db, const QList<StockMovementRow>& rows) {
    if (rows.isEmpty()) return;
    const QString createdAt = toIsoLocal(platform().clock->now());
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        const QString insert =
            QStringLiteral("INSERT OR IGNORE INTO stock_movements (id, created_at, "
                           "branch_id, product_id, type, "
                           "data, position) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (const StockMovementRow& row : rows) {
            const StockMovement& m = row.movement;
            nlohmann::ordered_json data = nlohmann::ordered_json::object();
            data["id"] = m.id.toStdString();
            data["productId"] = m.productId.toStdString();
            data["branchId"] = m.branchId.toStdString();
            data["position"] = row.position;
            sql.execute(insert, {m.id, createdAt, m.branchId, m.productId, row.type,
                                 QString::fromStdString(data.dump()), row.position});
        }
    });
}

}  // namespace dovrel
