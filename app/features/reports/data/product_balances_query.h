#pragma once

#include "features/reports/domain/product_balances_report.h"

#include <optional>

namespace dovrel {

class SqliteDatabase;

// Every catalog product with its stock in the query's branch (its own stock where the branch
// holds no quantity), lowest stock first, each with the count of its movements in that
// branch. Each runs in the caller's transaction.
ProductBalancesPage readProductBalancesPage(SqliteDatabase& db, const ProductBalancesQuery& query,
                                            std::optional<std::int64_t> offset, int limit);
ProductBalancesFigures readProductBalancesFigures(SqliteDatabase& db,
                                                  const ProductBalancesQuery& query);

}  // namespace dovrel
