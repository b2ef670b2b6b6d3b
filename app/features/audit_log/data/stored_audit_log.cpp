#include "features/audit_log/data/stored_audit_log.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "core/database/stored_json_fields.h"
#include "features/audit_log/audit_log_log.h"
#include "features/audit_log/data/audit_log_entry_json.h"
#include "features/audit_log/domain/audit_log_filter.h"
#include "features/audit_log/domain/audit_log_legacy_seed.h"

#include <QDebug>

#include <array>
#include <cstddef>

namespace dovrel {

namespace {

// Rows whose id marks a demo entry of older versions never count; those marked
// by their entity are sorted out as they are read.
const QString notSeed = QStringLiteral("id NOT GLOB 'audit-seed-*'");

// The keys the row's columns of the same names hold; its JSON keeps the rest of the entry.
constexpr std::array<const char*, 6> columnKeys = {"id",    "module",    "action",
                                                   "actor", "branch_id", "created_at"};

// The entry of a row's data and, for the keys it leaves out, its columns: `column(i)` is the
// value of columnKeys[i]. Not an object when the data is no JSON object.
template <typename Column>
nlohmann::ordered_json recordOf(const SqlValue& data, Column column) {
    nlohmann::ordered_json object = storedJson(data);
    if (!object.is_object()) return object;
    for (std::size_t i = 0; i < columnKeys.size(); ++i) {
        addColumnValue(object, columnKeys[i], column(static_cast<int>(i)));
    }
    return object;
}

}  // namespace

void insertAuditEntry(LocalDatabaseService& db, const AuditLogEntry& entry) {
    nlohmann::ordered_json data = auditLogEntryToJson(entry);
    for (const char* key : columnKeys) data.erase(key);
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        sql.execute(QStringLiteral("INSERT INTO audit_entries (id, seq, "
                                   "created_at, module, action, actor, branch_id, "
                                   "data) VALUES (?, (SELECT coalesce(max(seq), 0) "
                                   "+ 1 FROM audit_entries), ?, ?, "
                                   "?, ?, ?, ?)"),
                    {entry.id, toIsoLocal(entry.createdAt), entry.module,
                     auditLogActionName(entry.action), entry.actor, entry.branchId,
                     QString::fromStdString(data.dump())});
    });
}

nlohmann::ordered_json auditEntryRecord(const DbRow& row) {
    return recordOf(row.value(QStringLiteral("data")), [&](int i) {
        return row.value(QString::fromLatin1(columnKeys[static_cast<std::size_t>(i)]));
    });
}

bool isAuditEntryStored(LocalDatabaseService& db, const QString& id) {
    return db.hasOperationalRow(auditEntriesTable, id);
}

AuditLogPage readAuditLogPage(LocalDatabaseService& db, const AuditLogFiltersState& filters,
                              std::optional<std::int64_t> below, int limit, TimePoint readTime) {
    AuditLogPage page;
    QStringList where = {notSeed};
    QList<SqlValue> args;
    if (below) {
        where << QStringLiteral("seq < ?");
        args << *below;
    }
    if (filters.actor) {
        where << QStringLiteral("actor = ?");
        args << *filters.actor;
    }
    if (filters.module) {
        where << QStringLiteral("module = ?");
        args << *filters.module;
    }
    if (filters.action) {
        where << QStringLiteral("action = ?");
        args << auditLogActionName(*filters.action);
    }
    // The rest of the filters is applied to each entry as read.
    const AuditLogFiltersState search{.search = filters.search};
    db.readOperational([&](SqliteDatabase& sql) {
        // By position: the list may read the whole trail to fill a page.
        SqliteStatement rows = sql.prepare(
            QStringLiteral("SELECT seq, data, id, module, action, actor, branch_id, created_at "
                           "FROM audit_entries WHERE %1 ORDER BY seq DESC")
                .arg(where.join(QStringLiteral(" AND "))));
        rows.bindAll(args);
        while (rows.step()) {
            const SqlValue seq = rows.columnValue(0);
            const auto object =
                recordOf(rows.columnValue(1), [&](int i) { return rows.columnValue(2 + i); });
            if (!object.is_object()) {
                qCWarning(logAuditLog,
                    "the stored audit entry %s cannot be read and is "
                    "skipped",
                    qUtf8Printable(storedText(rows.columnValue(2))));
                continue;
            }
            AuditLogEntry entry = auditLogEntryFromJson(object, readTime);
            if (isLegacySeedAuditLog(entry) || filterAuditLog({entry}, search).isEmpty()) {
                continue;
            }
            if (page.entries.size() == limit) {
                // One more passes: the next page starts after the last one taken.
                return;
            }
            page.entries.append(std::move(entry));
            page.nextBelow = std::get<std::int64_t>(seq);
        }
        page.nextBelow.reset();
    });
    return page;
}

AuditLogSummary readAuditLogSummary(LocalDatabaseService& db, TimePoint since) {
    AuditLogSummary summary;
    // Counted and listed through the indexes: all rows less the few demo entries, whose ids
    // are one range of the primary key.
    const QString seed = QStringLiteral("id GLOB 'audit-seed-*'");
    db.readOperational([&](SqliteDatabase& sql) {
        const QString sinceText = toIsoLocal(since);
        const auto counts = sql.queryFirst(
            QStringLiteral("SELECT (SELECT count(*) FROM audit_entries) - "
                           "(SELECT count(*) FROM audit_entries WHERE %1) AS total, "
                           "(SELECT count(*) FROM audit_entries WHERE created_at > ?) - "
                           "(SELECT count(*) FROM audit_entries WHERE created_at > ? AND %1) "
                           "AS since")
                .arg(seed),
            {sinceText, sinceText});
        if (counts) {
            summary.total = counts->requiredInt(QStringLiteral("total"));
            summary.since = counts->requiredInt(QStringLiteral("since"));
        }
        // Each distinct value found by one step down its index, not by reading every row; a
        // missing value reads as the empty text.
        const auto distinct = [&](const QString& column) {
            QStringList values;
            SqliteStatement rows = sql.prepare(
                QStringLiteral(
                    "WITH RECURSIVE d(v) AS (SELECT (SELECT min(%1) FROM audit_entries) "
                    "UNION ALL SELECT (SELECT min(%1) FROM audit_entries WHERE %1 > d.v) "
                    "FROM d WHERE d.v IS NOT NULL) "
                    "SELECT v FROM d WHERE v IS NOT NULL AND EXISTS "
                    "(SELECT 1 FROM audit_entries WHERE %1 = d.v AND %2)")
                    .arg(column, notSeed));
            while (rows.step()) {
                const SqlValue value = rows.columnValue(0);
                if (const auto* text = std::get_if<QString>(&value)) values << *text;
            }
            const auto missing = sql.queryFirst(
                QStringLiteral("SELECT 1 AS one FROM audit_entries WHERE %1 IS NULL AND %2 LIMIT 1")
                    .arg(column, notSeed));
            if (missing && (values.isEmpty() || !values.first().isEmpty())) {
                values.prepend(QString());
            }
            return values;
        };
        summary.actors = distinct(QStringLiteral("actor"));
        summary.modules = distinct(QStringLiteral("module"));
    });
    return summary;
}

}  // namespace dovrel
