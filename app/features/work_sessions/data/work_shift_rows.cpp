#include "features/work_sessions/data/work_shift_rows.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "features/work_sessions/data/work_shift_json.h"
#include "features/work_sessions/work_sessions_log.h"

#include <QDebug>

namespace dovrel {

StoredWorkShifts readWorkShifts(LocalDatabaseService& db, TimePoint readTime) {
    StoredWorkShifts stored;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        SqliteStatement rows = sql.prepare(
            QStringLiteral("SELECT id, status, data FROM work_shifts ORDER BY seq DESC"));
        while (rows.step()) {
            if (auto shift = workShiftFromJson(storedJson(rows.columnValue(2)), readTime)) {
                stored.shifts.append(std::move(*shift));
                continue;
            }
            ++stored.unreadable;
            const SqlValue status = rows.columnValue(1);
            if (isNull(status) ||
                storedText(status) == workShiftStatusName(WorkShiftStatus::open)) {
                stored.unreadableOpen = true;
            }
            qCWarning(logWorkSessions,
                "the stored work shift %s cannot be read; it is "
                "kept as stored",
                qUtf8Printable(storedText(rows.columnValue(0))));
        }
        stored.keptAside =
            sql.queryFirst(QStringLiteral("SELECT 1 AS one FROM unread_records WHERE kind = "
                                          "'work_shifts_records' LIMIT 1"))
                .has_value();
    });
    return stored;
}

void storeWorkShift(LocalDatabaseService& db, const WorkShift& shift) {
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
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
