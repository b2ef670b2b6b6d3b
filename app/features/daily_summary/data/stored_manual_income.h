#pragma once

#include "features/daily_summary/domain/manual_income_entry.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace dovrel {

class SqliteDatabase;

nlohmann::ordered_json manualIncomeToJson(const ManualIncomeEntry& entry);

// Stores one entry as its own row.
void insertManualIncome(SqliteDatabase& db, const ManualIncomeEntry& entry);
// How many entries are stored; the next one is numbered after them.
std::int64_t countManualIncome(SqliteDatabase& db);
bool isManualIncomeIdTaken(SqliteDatabase& db, const QString& id);

}  // namespace dovrel
