/*
 * Reads the shift list a page at a time and sums up the whole table. A page is cut by seq rather
 * than by offset: each result carries the seq below which the next call continues, so shifts added
 * in between neither repeat nor shift rows. Filters become SQL conditions with bound values, and
 * each row's JSON is then turned into a shift.
 */
#include "features/work_sessions/data/work_shift_pages.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "features/work_sessions/data/work_shift_json.h"

#include <QStringList>

namespace dovrel {

WorkShiftPage readWorkShiftPage(LocalDatabaseService& db, const WorkShiftFiltersState& filters,
                                std::optional<std::int64_t> below, int limit,
                                TimePoint readTime) {
    WorkShiftPage page;
    QStringList where;
    QList<SqlValue> args;
    // Each condition adds its placeholder and its value in the same step, because bindAll()
    // matches them by position.
    if (below) {
        where << QStringLiteral("seq < ?");
        args << *below;
    }
    if (filters.branchId) {
        where << QStringLiteral("branch_id = ?");
        args << *filters.branchId;
    }
    if (filters.userId) {
        where << QStringLiteral("user_id = ?");
        args << *filters.userId;
    }
    if (filters.status) {
        where << QStringLiteral("status = ?");
        args << workShiftStatusName(*filters.status);
    }
    db.readOperational([&](SqliteDatabase& sql) {
        // One row more than the limit is asked for, only to learn whether another page exists.
        SqliteStatement rows = sql.prepare(
            QStringLiteral("SELECT seq, data FROM work_shifts %1 ORDER BY seq DESC LIMIT %2")
                .arg(where.isEmpty() ? QString()
                                     : QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND ")))
                .arg(limit + 1));
        rows.bindAll(args);
        int taken = 0;
        while (rows.step()) {
            // The extra row was reached, so more remain and nextBelow is kept. With seqs 9, 7, 4
            // and a limit of 2, the page takes 9 and 7 and returns 7; the next call finds 4 and
            // ends.
            if (taken == limit) return;
            ++taken;
            // Moved on before the row is decoded, so unreadable rows count towards the limit and
            // are not met again. A page can thus hold fewer shifts than the limit and still have a
            // successor.
            page.nextBelow = std::get<std::int64_t>(rows.columnValue(0));
            if (auto shift = workShiftFromJson(storedJson(rows.columnValue(1)), readTime)) {
                page.shifts.append(std::move(*shift));
            }
        }
        // Reached only when the rows ran out before the extra one, so there is no next page.
        page.nextBelow.reset();
    });
    return page;
}

WorkShiftFigures readWorkShiftFigures(LocalDatabaseService& db) {
    WorkShiftFigures figures;
    // The comparison status = 'open' yields 1 or 0, so its sum counts open shifts. Over an empty
    // table sum() is NULL, which coalesce turns into 0. json_valid() comes first because SQLite's
    // JSON functions raise an error on malformed text, which would lose all the figures.
    db.readOperational([&](SqliteDatabase& sql) {
        // Sales that are not a number count as none, as when the shift is read.
        const auto row = sql.queryFirst(QStringLiteral(
            "SELECT count(*) AS n, coalesce(sum(status = 'open'), 0) AS open, "
            "coalesce(sum(CASE WHEN json_valid(data) AND json_type(data, '$.total_sales') IN "
            "('integer', 'real') THEN json_extract(data, '$.total_sales') ELSE 0 END), 0) "
            "AS sales FROM work_shifts"));
        if (!row) return;
        figures.count = row->requiredInt(QStringLiteral("n"));
        figures.open = row->requiredInt(QStringLiteral("open"));
        figures.totalSales = row->requiredNumber(QStringLiteral("sales"));
    });
    return figures;
}

}  // namespace dovrel
