/*
 * Holds the switches of daily work as a plain value, with their defaults, and derives changed
 * copies from it.
 */
#pragma once

#include <optional>

namespace dovrel {

// Switches of daily work: what the daily income summary counts, whether stock may go below
// zero, and where the counter puts the focus after adding a product.
struct OperationalSettings {
    // Three states are needed for each switch: unset keeps the current value, while true and false
    // replace it.
    struct Changes {
        std::optional<bool> includePosSalesInDailyIncome{};
        std::optional<bool> includeCreditSalesInDailyIncome{};
        std::optional<bool> includeExpensesInDailySummary{};
        std::optional<bool> allowNegativeStockSales{};
        std::optional<bool> focusQuantityAfterAddingProduct{};
    };

    bool includePosSalesInDailyIncome = true;
    bool includeCreditSalesInDailyIncome = false;
    bool includeExpensesInDailySummary = true;
    bool allowNegativeStockSales = false;
    bool focusQuantityAfterAddingProduct = true;

    // Starts from a full copy, so switches not mentioned survive. With allowNegativeStockSales
    // given as false, the condition still holds and the switch is turned off.
    OperationalSettings copyWith(const Changes& c) const {
        OperationalSettings s = *this;
        if (c.includePosSalesInDailyIncome) {
            s.includePosSalesInDailyIncome = *c.includePosSalesInDailyIncome;
        }
        if (c.includeCreditSalesInDailyIncome) {
            s.includeCreditSalesInDailyIncome = *c.includeCreditSalesInDailyIncome;
        }
        if (c.includeExpensesInDailySummary) {
            s.includeExpensesInDailySummary = *c.includeExpensesInDailySummary;
        }
        if (c.allowNegativeStockSales) s.allowNegativeStockSales = *c.allowNegativeStockSales;
        if (c.focusQuantityAfterAddingProduct) {
            s.focusQuantityAfterAddingProduct = *c.focusQuantityAfterAddingProduct;
        }
        return s;
    }

    // Being defaulted, it takes in new members by itself, whereas copyWith needs a line for each.
    friend bool operator==(const OperationalSettings&, const OperationalSettings&) = default;
};

}  // namespace dovrel
