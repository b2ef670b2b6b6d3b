/*
 * Reads purchases a page at a time, and the sums over the same filtered set. Both readers take
 * their WHERE clause from one function, so the figures cover the rows the pages walk through; only
 * the page reader adds the term that skips what was already read. Filter values travel as numbered
 * arguments gathered beside the SQL text, so a statement must be run with the arguments of the
 * ReportWhere that built it. The caller passes a page's `next` back as `after` to read on.
 */
#include "features/reports/data/purchases_report_query.h"

#include "core/database/sqlite_database.h"
#include "features/reports/data/report_where.h"
#include "shared/utils/day_bounds.h"

namespace dovrel {

namespace {

// bind() appends the value and returns its number, so a branch and a `from` day give "branch_id =
// ?1 AND created_at >= ?2".
ReportWhere whereOf(const ReportFiltersState& filters) {
    ReportWhere w;
    w.add(QStringLiteral("is_draft = 0 AND sequence IS NOT NULL"));
    if (filters.branchId) w.add(QStringLiteral("branch_id = ") + w.bind(*filters.branchId));
    if (filters.customerId) w.add(QStringLiteral("supplier_id = ") + w.bind(*filters.customerId));
    if (filters.from) w.add(QStringLiteral("created_at >= ") + w.bind(dayStartText(*filters.from)));
    if (filters.to) w.add(QStringLiteral("created_at < ") + w.bind(dayAfterText(*filters.to)));
    const QString search = filters.searchText();
    if (!search.isEmpty()) {
        // One argument serves the three tests. item_names is compared without lower(), so it
        // matches only where its stored text is already lower-cased.
        const QString q = w.bind(search);
        w.add(QStringLiteral("(instr(lower(number), %1) > 0"
                             " OR instr(lower(coalesce(supplier_name, '')), %1) > 0"
                             " OR instr(item_names, %1) > 0)")
                  .arg(q));
    }
    return w;
}

PurchasesReportRow rowOf(const DbRow& row) {
    PurchasesReportRow purchase;
    purchase.id = row.requiredText(QStringLiteral("id"));
    purchase.number = row.requiredText(QStringLiteral("number"));
    purchase.supplierName = row.optionalText(QStringLiteral("supplier_name")).value_or(QString());
    purchase.branchId = row.optionalText(QStringLiteral("branch_id")).value_or(QString());
    purchase.createdAt =
        parseIso(row.requiredText(QStringLiteral("created_at"))).value_or(TimePoint{});
    purchase.quantity = row.requiredInt(QStringLiteral("quantity"));
    purchase.subtotal = row.requiredNumber(QStringLiteral("subtotal"));
    purchase.total = row.requiredNumber(QStringLiteral("total"));
    return purchase;
}

}  // namespace

PurchasesReportPage readPurchasesReportPage(SqliteDatabase& db, const ReportFiltersState& filters,
                                            const std::optional<ReportRowKey>& after, int limit) {
    ReportWhere where = whereOf(filters);
    where.addBelow(after);
    PurchasesReportPage page;
    // The order must agree with addBelow(): rowid separates purchases with equal times, so a page
    // break between them neither skips nor repeats one.
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT rowid AS row_number, id, number, supplier_name, branch_id, "
                       "created_at, quantity, subtotal, total FROM purchases%1 ORDER BY "
                       "created_at DESC, rowid DESC LIMIT %2")
            .arg(where.sql())
            .arg(limit + 1));
    rows.bindAll(where.args);
    // The key keeps created_at as stored, not as parsed, because the next page compares it with
    // the column as text.
    page.next = readPageRows<PurchasesReportRow, ReportRowKey>(rows, limit, page.rows, rowOf, [](const DbRow& row) {
        return ReportRowKey{row.requiredText(QStringLiteral("created_at")),
                            row.requiredInt(QStringLiteral("row_number"))};
    });
    return page;
}

PurchasesReportFigures readPurchasesReportFigures(SqliteDatabase& db,
                                                  const ReportFiltersState& filters) {
    const ReportWhere where = whereOf(filters);
    PurchasesReportFigures figures;
    // sum() over no rows is NULL in SQL; coalesce makes it 0, so the required reads below find a
    // number.
    const auto row = db.queryFirst(
        QStringLiteral("SELECT count(*) AS n, coalesce(sum(total), 0) AS total, "
                       "coalesce(sum(quantity), 0) AS quantity FROM purchases%1")
            .arg(where.sql()),
        where.args);
    if (!row) return figures;
    figures.count = row->requiredInt(QStringLiteral("n"));
    figures.totalSum = row->requiredNumber(QStringLiteral("total"));
    figures.totalQuantity = row->requiredInt(QStringLiteral("quantity"));
    return figures;
}

}  // namespace dovrel
