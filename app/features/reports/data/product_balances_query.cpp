/*
 * Reads the product balances of one branch, as pages of rows and as totals over all matching
 * products. Both readers build their conditions with whereOf() and select from the same subquery,
 * so the totals cover the very products that the pages list. That subquery gives each product a
 * stock_here column, on which the filters, the order and the sums work. The total stock is added
 * up in two halves by SQLite and put together again in joinedHalves().
 */
#include "features/reports/data/product_balances_query.h"

#include "core/database/sqlite_database.h"
#include "features/products/domain/all_category.h"
#include "features/reports/data/report_where.h"

#include <limits>

namespace dovrel {

namespace {

// ?1 is always the branch.
ReportWhere whereOf(const ProductBalancesQuery& query) {
    ReportWhere w;
    // Bound before anything else because the subquery and the movement count name ?1 literally; an
    // earlier bind would put another value in the branch's place.
    w.bind(query.branchId);
    // The search is bound as given, so the name and SKU terms need it in lower case already. Since
    // instr() looks for plain text, a % or _ in the search stands for itself, unlike in LIKE.
    if (!query.search.isEmpty()) {
        // The barcode is compared as stored; names and SKU whatever their case.
        const QString q = w.bind(query.search);
        w.add(QStringLiteral("(instr(lower(p.name_ar), %1) > 0 OR instr(lower(p.name_en), %1) > 0"
                             " OR instr(p.barcode, %1) > 0 OR instr(lower(p.sku), %1) > 0)")
                  .arg(q));
    }
    if (query.lowOnly) w.add(QStringLiteral("p.stock_here <= %1").arg(lowStockLimit));
    if (query.negativeOnly) w.add(QStringLiteral("p.stock_here < 0"));
    return w;
}

// The branch's own quantity wins, even when it is 0; the product's stock counts only when the
// branch has no quantity for it. The subquery is again called p, so the conditions can use
// stock_here like any column of products.
const QString from = QStringLiteral(
    " FROM (SELECT p.*, coalesce(s.quantity, p.stock) AS stock_here FROM products p"
    " LEFT JOIN branch_stock s ON s.branch_id = ?1 AND s.product_id = p.id) p");

// high * 2^32 + low, where low >= 0; a total past 64 bits stops at the nearest 64-bit bound.
qint64 joinedHalves(std::int64_t high, std::int64_t low) {
    // The low halves can add up to more than 32 bits, and the excess is carried into high. Stocks
    // of -1 and 3 arrive as high -1 and low 4294967298; the carry of 1 makes high 0, low becomes
    // 2, and the total is 2.
    high += low >> 32;
    low &= 0xFFFFFFFF;
    constexpr std::int64_t mostHigh = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t leastHigh = std::numeric_limits<std::int32_t>::min();
    // Tested after the carry, which can itself push high past the bound. Within these bounds the
    // product plus low always fits in 64 bits.
    if (high > mostHigh) return std::numeric_limits<qint64>::max();
    if (high < leastHigh) return std::numeric_limits<qint64>::min();
    return high * (std::int64_t{1} << 32) + low;
}

// Reads columns by the names the page's SELECT gives them, so the two change together. A
// category_id without a row in categories shows as the id itself, and a product with no
// category_id gets an empty name.
ProductBalanceRow balanceOf(const DbRow& row) {
    ProductBalanceRow balance;
    balance.productId = row.requiredText(QStringLiteral("id"));
    balance.nameAr = row.requiredText(QStringLiteral("name_ar"));
    balance.barcode = row.requiredText(QStringLiteral("barcode"));
    // A product of no category is listed under "all", which no table row names.
    balance.categoryName =
        row.optionalText(QStringLiteral("category_id")) == allCategoryId
            ? allCategory().nameAr
            : row.optionalText(QStringLiteral("category_name")).value_or(QString());
    balance.price = row.requiredNumber(QStringLiteral("price"));
    balance.cost = row.requiredNumber(QStringLiteral("cost"));
    balance.stock = row.requiredInt(QStringLiteral("stock_here"));
    balance.movementCount = row.requiredInt(QStringLiteral("movements"));
    return balance;
}

}  // namespace

ProductBalancesPage readProductBalancesPage(SqliteDatabase& db, const ProductBalancesQuery& query,
                                            std::optional<std::int64_t> offset, int limit) {
    const ReportWhere where = whereOf(query);
    const std::int64_t start = offset.value_or(0);
    ProductBalancesPage page;
    // One row more than the limit is asked for, which shows whether another page follows: a limit
    // of 50 reads up to 51 rows. The id breaks ties between equal stocks; without it, products
    // could repeat or go missing from page to page.
    SqliteStatement rows = db.prepare(
        QStringLiteral(
            "SELECT p.id, p.name_ar, p.barcode, p.price, p.cost, p.stock_here,"
            " p.category_id, coalesce(c.name_ar, p.category_id) AS category_name,"
            " (SELECT count(*) FROM stock_movements m WHERE m.product_id = p.id AND m.branch_id = "
            "?1) AS movements%1 LEFT JOIN categories c ON c.id = p.category_id%2"
            " ORDER BY p.stock_here, p.id LIMIT %3 OFFSET %4")
            .arg(from, where.sql())
            .arg(limit + 1)
            .arg(start));
    rows.bindAll(where.args);
    // The next page starts by count, not by the last row's key: start 50 with limit 50 gives 100.
    // A stock changed between two reads can therefore shift rows across the page boundary.
    const std::int64_t next = start + limit;
    page.next = readPageRows<ProductBalanceRow, std::int64_t>(
        rows, limit, page.rows, balanceOf, [next](const DbRow&) { return next; });
    return page;
}

ProductBalancesFigures readProductBalancesFigures(SqliteDatabase& db,
                                                  const ProductBalancesQuery& query) {
    const ReportWhere where = whereOf(query);
    ProductBalancesFigures figures;
    const auto row = db.queryFirst(
        // SQLite's sum() fails on a 64-bit overflow: the stocks are summed in two halves that
        // cannot overflow (the high 32 bits with their sign, the low 32 bits unsigned).
        QStringLiteral("SELECT count(*) AS n, coalesce(sum(p.stock_here >> 32), 0) AS stock_high, "
                       "coalesce(sum(p.stock_here & 4294967295), 0) AS stock_low, "
                       "coalesce(sum(p.cost * p.stock_here), 0) AS cost%1%2")
            .arg(from, where.sql()),
        where.args);
    // The aggregate gives one row even when no product matches, with the sums turned from NULL to
    // 0, so zero figures normally come from the row itself.
    if (!row) return figures;
    figures.count = row->requiredInt(QStringLiteral("n"));
    figures.totalStock = joinedHalves(row->requiredInt(QStringLiteral("stock_high")),
                                      row->requiredInt(QStringLiteral("stock_low")));
    figures.totalCost = row->requiredNumber(QStringLiteral("cost"));
    return figures;
}

}  // namespace dovrel
