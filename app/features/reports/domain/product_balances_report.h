#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

inline constexpr int lowStockLimit = 5;  // a stock of 5 or less is low, whatever the minimum

// Which product balances are listed: the search, the branch and the screen's two switches.
struct ProductBalancesQuery {
    QString branchId;
    QString search;  // trimmed and lower-cased
    bool lowOnly = false;
    bool negativeOnly = false;

    friend bool operator==(const ProductBalancesQuery&, const ProductBalancesQuery&) = default;
};

// One product's stock in the report's branch.
struct ProductBalanceRow {
    QString productId;
    QString nameAr;
    QString barcode;
    QString categoryName;  // the category's id when no category has it
    double price = 0;
    double cost = 0;
    qint64 stock = 0;
    std::int64_t movementCount = 0;

    double costValue() const { return cost * stock; }
    double saleValue() const { return price * stock; }
    bool isLow() const { return stock <= lowStockLimit; }
    bool isNegative() const { return stock < 0; }

    friend bool operator==(const ProductBalanceRow&, const ProductBalanceRow&) = default;
};

struct ProductBalancesFigures {
    std::int64_t count = 0;
    // The exact sum; a sum past 64 bits stops at the nearest 64-bit bound.
    qint64 totalStock = 0;
    double totalCost = 0;
};

// Rows are ordered by stock, lowest first; the next page starts after `next` rows.
struct ProductBalancesPage {
    QList<ProductBalanceRow> rows;
    std::optional<std::int64_t> next;
};

}  // namespace dovrel
