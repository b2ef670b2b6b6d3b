/*
 * Writes manual incomes to their table, counts them and looks up their ids. A row holds the id,
 * date, branch and amount as columns, which the summary filters and sums by, and the whole entry
 * again as JSON in the data column. The functions open no transaction; that is left to the caller.
 */
#include "features/daily_summary/data/stored_manual_income.h"

#include "core/database/sqlite_database.h"
#include "core/database/stored_json_fields.h"

namespace dovrel {

using Json = nlohmann::ordered_json;

Json manualIncomeToJson(const ManualIncomeEntry& entry) {
    Json out = Json::object();
    out["id"] = toJsonText(entry.id);
    out["date"] = toJsonText(toIsoLocal(entry.date));
    out["branch_id"] = toJsonText(entry.branchId);
    out["category"] = toJsonText(entry.category);
    out["amount"] = entry.amount;
    out["description"] = toJsonText(entry.description);
    out["notes"] = toJsonOptionalText(entry.notes);
    return out;
}

void insertManualIncome(SqliteDatabase& db, const ManualIncomeEntry& entry) {
    // The date is written here and in the JSON by the same toIsoLocal, so both copies agree.
    db.execute(QStringLiteral("INSERT INTO manual_income_entries (id, created_at, branch_id, "
                              "amount, data) VALUES (?, ?, ?, ?, ?)"),
               {entry.id, toIsoLocal(entry.date), entry.branchId, entry.amount,
                QString::fromStdString(manualIncomeToJson(entry).dump())});
}

std::int64_t countManualIncome(SqliteDatabase& db) {
    // count(*) gives a row even for an empty table, so the result can be read without a check.
    return db.queryFirst(QStringLiteral("SELECT count(*) AS n FROM manual_income_entries"))
        ->requiredInt(QStringLiteral("n"));
}

bool isManualIncomeIdTaken(SqliteDatabase& db, const QString& id) {
    return db.queryFirst(QStringLiteral("SELECT 1 AS one FROM manual_income_entries WHERE id = ?"),
                         {id})
        .has_value();
}

}  // namespace dovrel
