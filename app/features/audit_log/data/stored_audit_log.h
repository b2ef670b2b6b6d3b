#pragma once

#include "core/database/db_row.h"
#include "core/utils/date_time.h"
#include "features/audit_log/domain/audit_log_entry.h"
#include "features/audit_log/domain/audit_log_filters_state.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

class LocalDatabaseService;

inline const QString auditEntriesTable = QStringLiteral("audit_entries");

// Entries newest first and where the next page starts: below the seq of the
// last row read.
struct AuditLogPage {
    QList<AuditLogEntry> entries{};
    std::optional<std::int64_t> nextBelow{};  // none: nothing more
};

// What the audit screen counts and offers as choices.
struct AuditLogSummary {
    std::int64_t total = 0;
    std::int64_t since = 0;  // created after the given time
    QStringList actors{};    // distinct, in ascending binary order
    QStringList modules{};
};

// Inserts the entry as a new row above every stored one: its id, module, action, actor, branch
// and time as columns, the rest as JSON. Throws DatabaseError, and never replaces a row, when
// the id is taken.
void insertAuditEntry(LocalDatabaseService& db, const AuditLogEntry& entry);
bool isAuditEntryStored(LocalDatabaseService& db, const QString& id);
// A row's entry as JSON: its data with what the columns hold for the keys it leaves out (a row
// written when the data held it all reads from its data alone). Discarded when the data is no
// JSON object.
nlohmann::ordered_json auditEntryRecord(const DbRow& row);

// Up to limit entries that pass the filters, newest first, from below the given
// seq (from the newest when none). Actor, module and action are matched in SQL;
// the search and the demo entries of older versions are sorted out while
// reading. Entries whose JSON cannot be read are skipped and logged. Nothing
// without an open store.
AuditLogPage readAuditLogPage(LocalDatabaseService& db, const AuditLogFiltersState& filters,
                              std::optional<std::int64_t> below, int limit, TimePoint readTime);

AuditLogSummary readAuditLogSummary(LocalDatabaseService& db, TimePoint since);

}  // namespace dovrel
