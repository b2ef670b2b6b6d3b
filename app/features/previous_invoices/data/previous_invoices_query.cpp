/*
 * Reads recorded sales out of the local SQLite store, either as one page of rows or as four sums.
 * Both reads take their condition from whereOf, so the figures cover the whole set that the pages
 * walk through. Values go in as bound arguments, and the SQL text only holds their numbered
 * placeholders. Paging goes by key instead of offset: a page hands back the created_at and rowid
 * of its last row, and the next read starts strictly below them.
 */
#include "features/previous_invoices/data/previous_invoices_query.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_statement.h"
#include "features/previous_invoices/previous_invoices_log.h"
#include "features/sales_invoice/application/stored_sale_reading.h"
#include "shared/utils/day_bounds.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <exception>

namespace dovrel {

namespace {

// Terms and args grow together: the number in a placeholder is the position of its value in args,
// counted from 1.
struct Where {
    QStringList terms;
    QList<SqlValue> args;

    // Counts from the values already held, so it must be called before its own value is appended:
    // with two args it gives ?3.
    QString next() const { return QStringLiteral("?%1").arg(args.size() + 1); }
    // Needs at least one term to be valid SQL; whereOf provides for that with its unconditional
    // draft test.
    QString sql() const { return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND ")); }
};

// An id list bound as one JSON text, so the statement does not grow with it.
QString idList(const QStringList& ids) {
    // An empty list becomes [], from which json_each yields no rows, so IN matches nothing and NOT
    // IN matches everything.
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

// Held drafts are not sales: only recorded ones are listed and counted.
Where whereOf(const PreviousInvoicesFilter& filter, const PreviousInvoicesSearch& search) {
    Where w;
    w.terms << QStringLiteral("is_draft = 0");
    if (!search.text.isEmpty()) {
        const QString text = w.next();
        w.args << search.text;
        const QString matching = w.next();
        w.args << idList(search.matchingCustomerIds);
        const QString known = w.next();
        w.args << idList(search.knownCustomerIds);
        const QString branches = w.next();
        w.args << idList(search.matchingBranchIds);
        // instr looks for the text literally, so a typed % or _ is no wildcard. The stored name
        // counts only for a sale without a known customer; a renamed customer is found through the
        // matching ids alone. The IS NULL test is needed because NULL NOT IN a non-empty list is
        // not true in SQL.
        w.terms << QStringLiteral(
                       "(instr(lower(number), %1) > 0"
                       " OR customer_id IN (SELECT value FROM json_each(%2))"
                       " OR ((customer_id IS NULL OR customer_id NOT IN (SELECT value FROM "
                       "json_each(%3))) AND instr(lower(coalesce(customer_name, '')), %1) > 0)"
                       " OR branch_id IN (SELECT value FROM json_each(%4)))")
                       .arg(text, matching, known, branches);
    }
    if (filter.branchId) {
        w.terms << QStringLiteral("branch_id = ") + w.next();
        w.args << *filter.branchId;
    }
    if (filter.type) {
        w.terms << QStringLiteral("type = ") + w.next();
        w.args << saleTypeName(*filter.type);
    }
    if (filter.from) {
        w.terms << QStringLiteral("created_at >= ") + w.next();
        w.args << dayStartText(*filter.from);
    }
    // The upper bound is exclusive, so no last moment of the day has to be spelled out.
    if (filter.to) {
        w.terms << QStringLiteral("created_at < ") + w.next();
        w.args << dayAfterText(*filter.to);
    }
    return w;
}

}  // namespace

PreviousInvoicesPage readPreviousInvoicesPage(LocalDatabaseService& db,
                                              const PreviousInvoicesFilter& filter,
                                              const PreviousInvoicesSearch& search,
                                              const std::optional<PreviousInvoicesCursor>& after,
                                              int limit) {
    PreviousInvoicesPage page;
    Where where = whereOf(filter, search);
    // The pair compares created_at first and rowid on a tie, so sales recorded at the same time
    // are neither repeated nor lost between two pages.
    if (after) {
        const QString at = where.next();
        where.args << after->createdAt;
        const QString row = where.next();
        where.args << after->row;
        where.terms << QStringLiteral("(created_at, rowid) < (%1, %2)").arg(at, row);
    }
    db.readOperational([&](SqliteDatabase& sql) {
        // The order must stay the one the cursor compares by. rowid is named explicitly because *
        // does not bring it along.
        SqliteStatement rows = sql.prepare(
            QStringLiteral("SELECT rowid AS row_number, * "
                           "FROM sales%1 ORDER BY created_at DESC, rowid DESC LIMIT %2")
                .arg(where.sql())
                .arg(limit + 1));
        rows.bindAll(where.args);
        int taken = 0;
        PreviousInvoicesCursor last;
        while (rows.step()) {
            const DbRow row = rows.row();
            // One more than asked tells whether another page follows.
            if (taken == limit) {
                // Set only when a further row exists. With limit 100 and 101 rows, the cursor is
                // that of row 100 and row 101 opens the next page; with exactly 100 rows it stays
                // empty.
                page.next = last;
                break;
            }
            // Counted before the row is parsed, so an unreadable sale still uses up a place and
            // moves the cursor: a page can hold 97 sales of 100 and still have a next one.
            ++taken;
            last = {row.requiredText(QStringLiteral("created_at")),
                    row.requiredInt(QStringLiteral("row_number"))};
            try {
                page.sales.append(saleOfStoredRow(row));
            } catch (const std::exception& e) {
                qCWarning(logPreviousInvoices,
                          "the stored sale %s cannot be read and is not listed: %s",
                          qUtf8Printable(row.optionalText(QStringLiteral("id")).value_or(QString())),
                          e.what());
            }
        }
    });
    return page;
}

// What is owed is cut off at 0 per sale, before summing: 100 paid with 120 and 50 paid with 20
// give total 150, paid 140 and remaining 30, not 10. The coalesce calls turn the NULL that sum
// gives over no rows into 0.
PreviousInvoiceFigures readPreviousInvoiceFigures(LocalDatabaseService& db,
                                                  const PreviousInvoicesFilter& filter,
                                                  const PreviousInvoicesSearch& search) {
    PreviousInvoiceFigures figures;
    const Where where = whereOf(filter, search);
    db.readOperational([&](SqliteDatabase& sql) {
        const auto row = sql.queryFirst(
            QStringLiteral("SELECT count(*) AS n, coalesce(sum(total), 0) AS total, "
                           "coalesce(sum(paid_amount), 0) AS paid, "
                           "coalesce(sum(max(total - paid_amount, 0)), 0) AS remaining FROM sales%1")
                .arg(where.sql()),
            where.args);
        if (!row) return;
        figures.count = row->requiredInt(QStringLiteral("n"));
        figures.total = row->requiredNumber(QStringLiteral("total"));
        figures.paid = row->requiredNumber(QStringLiteral("paid"));
        figures.remaining = row->requiredNumber(QStringLiteral("remaining"));
    });
    return figures;
}

}  // namespace dovrel
