#include "features/stock/data/stored_stock_movements.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace dovrel {

namespace {

const QString table = QStringLiteral("stock_movements");

struct Positioned {
    StockMovement movement;
    std::int64_t position = 0;
};

QString text(const nlohmann::ordered_json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_string()) {
        throw RowMappingError(std::string("the movement has no text ") + key);
    }
    return QString::fromStdString(it->get<std::string>());
}

Positioned fromRow(const DbRow& row) {
    const auto data =
        nlohmann::ordered_json::parse(row.requiredText(QStringLiteral("data")).toStdString(),
                                      nullptr, false);
    if (!data.is_object()) throw RowMappingError("the movement's data is not a JSON object");
    const auto position = data.find("position");
    if (position == data.end() || !position->is_number_integer()) {
        throw RowMappingError("the movement has no position");
    }
    Positioned p;
    p.movement = StockMovement{text(data, "id"), text(data, "productId"), text(data, "branchId")};
    p.position = position->get<std::int64_t>();
    return p;
}

}  // namespace

StoredStockMovements readStoredStockMovements(LocalDatabaseService& db) {
    StoredStockMovements stored;
    std::vector<Positioned> read;
    for (const DbRow& row : db.loadOperationalRows(table, QStringLiteral("created_at"),
                                                   SortOrder::descending)) {
        if (const auto* id = std::get_if<QString>(&row.value(QStringLiteral("id")))) {
            stored.ids.insert(*id);
        }
        try {
            read.push_back(fromRow(row));
            stored.lastPosition = std::max(stored.lastPosition, read.back().position);
        } catch (const RowMappingError& e) {
            qWarning("a stored stock movement cannot be read and is skipped: %s", e.what());
        }
    }
    std::stable_sort(read.begin(), read.end(), [](const Positioned& a, const Positioned& b) {
        return a.position > b.position;
    });
    stored.movements.reserve(static_cast<qsizetype>(read.size()));
    for (Positioned& p : read) stored.movements.append(std::move(p.movement));
    return stored;
}

void insertStockMovements(LocalDatabaseService& db, const QList<StockMovementRow>& rows) {
    if (rows.isEmpty()) return;
    const QString createdAt = toIsoLocal(platform().clock->now());
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        SqliteStatement insert = sql.prepare(QStringLiteral(
            "INSERT OR IGNORE INTO stock_movements (id, created_at, branch_id, product_id, type, "
            "data) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const StockMovementRow& row : rows) {
            const StockMovement& m = row.movement;
            nlohmann::ordered_json data = nlohmann::ordered_json::object();
            data["id"] = m.id.toStdString();
            data["productId"] = m.productId.toStdString();
            data["branchId"] = m.branchId.toStdString();
            data["position"] = row.position;
            insert.bind(1, m.id);
            insert.bind(2, createdAt);
            insert.bind(3, m.branchId);
            insert.bind(4, m.productId);
            insert.bind(5, row.type);
            insert.bind(6, QString::fromStdString(data.dump()));
            insert.run();
            insert.reset();
        }
    });
}

}  // namespace dovrel
