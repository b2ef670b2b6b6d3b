/*
 * Turns a VoucherListFilter into SQL and reads list pages, summary figures and single vouchers
 * from the local database. The page and the figures both build their conditions with whereOf, so
 * they cover the same rows. Pages decode the JSON in data and skip rows that fail, while the
 * figures come from the columns alone and therefore still count such rows. A result starts empty
 * and is filled inside the readOperational callback.
 */
#include "features/vouchers/data/voucher_list_query.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/vouchers/data/voucher_rows.h"

#include "features/vouchers/vouchers_log.h"
#include <QStringList>

#include <exception>

namespace dovrel {

namespace {

// The Nth value in args binds to ?N in terms, so a condition and its value have to be added
// together and in step.
struct Where {
    QStringList terms;
    QList<SqlValue> args;

    QString sql() const {
        return terms.isEmpty() ? QString()
                               : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
};

// The days are compared as ISO text: a day's rows start with its date.
QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

Where whereOf(const VoucherListFilter& filter) {
    Where w;
    const QString query = filter.search.trimmed().toLower();
    if (!query.isEmpty()) {
        // One bound value serves all three columns through ?1, so this term must come first, while
        // args is still empty. instr looks for the text literally, which leaves % and _ without
        // special meaning.
        w.terms << QStringLiteral(
                       "(instr(lower(number), ?1) > 0"
                       " OR instr(lower(coalesce(description, '')), ?1) > 0"
                       " OR instr(lower(coalesce(party_name, '')), ?1) > 0)");
        w.args << query;
    }
    // Has to be called before the value is appended: with a search already bound, args holds one
    // value and the type gets ?2.
    const auto next = [&] { return QStringLiteral("?%1").arg(w.args.size() + 1); };
    if (filter.type) {
        w.terms << QStringLiteral("type = ") + next();
        w.args << voucherTypeName(*filter.type);
    }
    if (filter.branchId) {
        w.terms << QStringLiteral("branch_id = ") + next();
        w.args << *filter.branchId;
    }
    // A bare date sorts before the same date with a time after it, so rows from the first moment
    // of the day pass.
    if (filter.from) {
        w.terms << QStringLiteral("created_at >= ") + next();
        w.args << dayText(*filter.from);
    }
    // The bound is exclusive and one day later: a last day of 2026-04-19 becomes < '2026-04-20',
    // which keeps all times on the 19th.
    if (filter.to) {
        w.terms << QStringLiteral("created_at < ") + next();
        w.args << dayText(filter.to->addDays(1));
    }
    return w;
}

}  // namespace

VoucherPage readVoucherPage(LocalDatabaseService& db, const VoucherListFilter& filter,
                            std::optional<std::int64_t> below, int limit) {
    VoucherPage page;
    Where where = whereOf(filter);
    // Paging by rowid instead of an offset keeps pages from shifting when vouchers are added
    // between two reads.
    if (below) {
        where.terms << QStringLiteral("rowid < ?%1").arg(where.args.size() + 1);
        where.args << *below;
    }
    db.readOperational([&](SqliteDatabase& sql) {
        // One more than asked tells whether another page follows.
        SqliteStatement rows = sql.prepare(
            QStringLiteral("SELECT rowid AS row_number, id, data FROM vouchers%1 ORDER BY rowid "
                           "DESC LIMIT %2")
                .arg(where.sql())
                .arg(limit + 1));
        rows.bindAll(where.args);
        int taken = 0;
        while (rows.step()) {
            // Reaching the extra row means more follow, and nextBelow still holds the last row
            // taken. With a limit of 50, the 51st row ends the read and the next page starts below
            // the 50th.
            if (taken == limit) return;
            const DbRow row = rows.row();
            ++taken;
            // Set before decoding, so an unreadable row still moves the position on and uses up a
            // place; a page can hold fewer than limit vouchers and still have a next one.
            page.nextBelow = row.requiredInt(QStringLiteral("row_number"));
            try {
                page.vouchers.append(voucherFromRow(row));
            } catch (const std::exception& e) {
                qCWarning(logVouchers, "the stored voucher %s cannot be read and is not listed: %s",
                         qUtf8Printable(row.optionalText(QStringLiteral("id")).value_or(QString())),
                         e.what());
            }
        }
        // Reached when the rows ran out, so there is no next page.
        page.nextBelow.reset();
    });
    return page;
}

VoucherFigures readVoucherFigures(LocalDatabaseService& db, const VoucherListFilter& filter) {
    VoucherFigures figures;
    const Where where = whereOf(filter);
    db.readOperational([&](SqliteDatabase& sql) {
        // A comparison is 1 or 0 in SQLite, so summing it counts the matches; over no rows sum is
        // null, hence coalesce.
        const auto row = sql.queryFirst(
            QStringLiteral("SELECT count(*) AS n, "
                           "coalesce(sum(type = 'receipt'), 0) AS receipts, "
                           "coalesce(sum(type = 'payment'), 0) AS payments, "
                           "coalesce(sum(total_amount), 0) AS value FROM vouchers%1")
                .arg(where.sql()),
            where.args);
        if (!row) return;
        figures.count = row->requiredInt(QStringLiteral("n"));
        figures.receipts = row->requiredInt(QStringLiteral("receipts"));
        figures.payments = row->requiredInt(QStringLiteral("payments"));
        figures.value = row->requiredNumber(QStringLiteral("value"));
    });
    return figures;
}

std::optional<Voucher> readVoucherById(LocalDatabaseService& db, const QString& id) {
    std::optional<Voucher> voucher;
    db.readOperational([&](SqliteDatabase& sql) {
        const auto row =
            sql.queryFirst(QStringLiteral("SELECT id, data FROM vouchers WHERE id = ?"), {id});
        if (!row) return;
        try {
            voucher = voucherFromRow(*row);
        } catch (const std::exception& e) {
            qCWarning(logVouchers, "the stored voucher %s cannot be read: %s", qUtf8Printable(id), e.what());
        }
    });
    return voucher;
}

}  // namespace dovrel
