/*
 * Translates the operational switches between their struct and a flat JSON object of booleans.
 * toMap writes every switch, including those still at their default, and fromMap reads them back
 * through the same constants. The two must cover the same fields, or a switch would be saved and
 * not restored, or the reverse.
 */
#include "features/settings/data/operational_settings_mapping.h"

#include "features/settings/data/settings_value_reader.h"

#include <nlohmann/json.hpp>

namespace dovrel {

namespace {
// Stored names without a common prefix, so a new key must be checked against those of the other
// records in settings_pos.
constexpr const char* kIncludePosSales = "include_pos_sales_in_daily_income";
constexpr const char* kIncludeCreditSales = "include_credit_sales_in_daily_income";
constexpr const char* kIncludeExpenses = "include_expenses_in_daily_summary";
constexpr const char* kAllowNegativeStock = "allow_negative_stock_sales";
constexpr const char* kFocusQuantity = "focus_quantity_after_adding_product";
}  // namespace

nlohmann::ordered_json OperationalSettingsMapping::toMap(const OperationalSettings& s) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map[kIncludePosSales] = s.includePosSalesInDailyIncome;
    map[kIncludeCreditSales] = s.includeCreditSalesInDailyIncome;
    map[kIncludeExpenses] = s.includeExpensesInDailySummary;
    map[kAllowNegativeStock] = s.allowNegativeStockSales;
    map[kFocusQuantity] = s.focusQuantityAfterAddingProduct;
    return map;
}

OperationalSettings OperationalSettingsMapping::fromMap(const nlohmann::ordered_json& values,
                                                        QStringList* unreadableKeys) {
    // Each switch falls back to its own default, so one unreadable value does not reset the
    // others.
    const OperationalSettings d;
    SettingsValueReader read(values);
    OperationalSettings s;
    s.includePosSalesInDailyIncome = read.flag(kIncludePosSales, d.includePosSalesInDailyIncome);
    s.includeCreditSalesInDailyIncome =
        read.flag(kIncludeCreditSales, d.includeCreditSalesInDailyIncome);
    s.includeExpensesInDailySummary =
        read.flag(kIncludeExpenses, d.includeExpensesInDailySummary);
    s.allowNegativeStockSales = read.flag(kAllowNegativeStock, d.allowNegativeStockSales);
    s.focusQuantityAfterAddingProduct =
        read.flag(kFocusQuantity, d.focusQuantityAfterAddingProduct);
    // Lets the caller tell a default that stands in for an unreadable value from one that was
    // really stored.
    if (unreadableKeys) *unreadableKeys << read.unreadableKeys();
    return s;
}

}  // namespace dovrel
