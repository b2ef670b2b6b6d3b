/*
 * Keeps work shifts in the work_shifts table: the data column holds the shift as JSON, while
 * columns such as status and number repeat fields of it for the queries. Each read hands
 * readOperational a lambda that fills a local declared beforehand, so if the lambda does not run
 * the caller gets that local's default. Writing is one upsert, which hands out seq on insert;
 * readStoredShiftState depends on that order to meet the newest shift first.
 */
#include "features/work_sessions/data/work_shift_rows.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "features/work_sessions/data/work_shift_json.h"
#include "features/work_sessions/work_sessions_log.h"

#include <QDebug>

namespace dovrel {

StoredShiftState readStoredShiftState(LocalDatabaseService& db, TimePoint readTime) {
    StoredShiftState stored;
    db.readOperational([&](SqliteDatabase& sql) {
        // Through the status index: only rows that are or may be open.
        SqliteStatement rows = sql.prepare(QStringLiteral(
            "SELECT id, data FROM work_shifts WHERE status = ? OR status IS NULL "
            "ORDER BY seq DESC"));
        rows.bindAll({workShiftStatusName(WorkShiftStatus::open)});
        while (rows.step()) {
            auto shift = workShiftFromJson(storedJson(rows.columnValue(1)), readTime);
            // The row was picked by its status column alone, so it may be the open shift; the flag
            // tells the caller, and the loop goes on looking for a readable one.
            if (!shift) {
                stored.unreadableOpen = true;
                qCWarning(logWorkSessions,
                          "the stored work shift %s cannot be read; it is kept as stored",
                          qUtf8Printable(storedText(rows.columnValue(0))));
                continue;
            }
            // Newest first, so the first open shift found wins and older ones are passed over. The
            // status in the JSON is checked as well, because a row with a NULL status column is
            // selected whatever its JSON says.
            if (!stored.open && shift->status == WorkShiftStatus::open) {
                stored.open = std::move(*shift);
            }
        }
        const auto count = sql.queryFirst(QStringLiteral("SELECT count(*) AS n FROM work_shifts"));
        stored.rowCount = count ? count->requiredInt(QStringLiteral("n")) : 0;
        stored.keptAside =
            sql.queryFirst(QStringLiteral("SELECT 1 AS one FROM unread_records WHERE kind = "
                                          "'work_shifts_records' LIMIT 1"))
                .has_value();
    });
    return stored;
}

namespace {

// A column name cannot be a bound parameter, so it goes into the SQL text itself: pass only fixed
// names, as the two callers below do. The value is bound.
bool taken(LocalDatabaseService& db, const char* column, const QString& value) {
    bool found = false;
    db.readOperational([&](SqliteDatabase& sql) {
        found = sql.queryFirst(QStringLiteral("SELECT 1 AS one FROM work_shifts WHERE %1 = ? "
                                              "LIMIT 1")
                                   .arg(QLatin1String(column)),
                               {value})
                    .has_value();
    });
    return found;
}

}  // namespace

bool workShiftIdTaken(LocalDatabaseService& db, const QString& id) {
    return taken(db, "id", id);
}

bool workShiftNumberTaken(LocalDatabaseService& db, const QString& number) {
    return taken(db, "number", number);
}

std::optional<WorkShift> readStoredWorkShift(LocalDatabaseService& db, const QString& id,
                                             TimePoint readTime) {
    std::optional<WorkShift> shift;
    db.readOperational([&](SqliteDatabase& sql) {
        const auto row =
            sql.queryFirst(QStringLiteral("SELECT data FROM work_shifts WHERE id = ?"), {id});
        // Leaves only the lambda; shift stays empty, as it does for an unreadable row.
        if (!row) return;
        shift = workShiftFromJson(storedJson(row->value(QStringLiteral("data"))), readTime);
    });
    return shift;
}

void storeWorkShift(LocalDatabaseService& db, const WorkShift& shift) {
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        // A new row gets the highest seq plus one: 8 after 7, or 1 in an empty table. The update
        // part leaves seq out, so storing a shift again, as when it closes, does not move it. The
        // bound values follow the column list without seq.
        sql.execute(QStringLiteral("INSERT INTO work_shifts (id, seq, number, opened_at, "
                                   "status, user_id, branch_id, "
                                   "data) VALUES (?, (SELECT coalesce(max(seq), 0) + 1 "
                                   "FROM work_shifts), ?, ?, ?, "
                                   "?, ?, ?) ON CONFLICT (id) DO UPDATE SET number = "
                                   "excluded.number, opened_at = "
                                   "excluded.opened_at, status = excluded.status, user_id "
                                   "= excluded.user_id, "
                                   "branch_id = excluded.branch_id, data = excluded.data"),
                    {shift.id, shift.shiftNumber, toIsoLocal(shift.openedAt),
                     workShiftStatusName(shift.status), shift.userId, shift.branchId,
                     QString::fromStdString(workShiftToJson(shift).dump())});
    });
}

}  // namespace dovrel
