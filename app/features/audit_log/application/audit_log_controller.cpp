/*
 * Writes and reads the audit trail through the store's database. record() builds an entry, inserts
 * it and then emits changed(), while stored(), page() and summary() read afresh on each call.
 * Reads log a failure and return an empty result, whereas a failed write reaches the caller as an
 * exception.
 */
#include "features/audit_log/application/audit_log_controller.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/session/auth_session_provider.h"
#include "core/state/provider_container.h"
#include "features/audit_log/audit_log_log.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <limits>

namespace dovrel {

AuditLogController::AuditLogController(ProviderContainer& container) : container_(container) {
    // The session's first load may switch the store; it must happen before the
    // store is used.
    container_.read(authSessionProvider);
}

AuditLogEntry AuditLogController::record(const RecordArgs& args) {
    AuditLogEntry entry;
    // One clock reading serves both the id and createdAt.
    const TimePoint now = platform().clock->now();
    entry.id = nextId(now);
    entry.module = args.module;
    entry.action = args.action;
    if (args.actor) {
        entry.actor = *args.actor;
    } else {
        const auto& session = container_.read(authSessionProvider).state();
        entry.actor = session ? session->displayName : QStringLiteral("system");
    }
    entry.branchId = args.branchId;
    entry.entityId = args.entityId;
    entry.entityLabel = args.entityLabel;
    entry.description = args.description;
    entry.createdAt = now;
    entry.before = args.before;
    entry.after = args.after;
    // Comes before the signal: if the insert throws, changed() is not emitted and no screen reads
    // again for nothing.
    insertAuditEntry(*container_.read(localDatabaseProvider), entry);
    Q_EMIT changed();
    return entry;
}

QList<AuditLogEntry> AuditLogController::stored(int limit) const {
    // A negative limit becomes the largest int, while 0 stays 0 and gives an empty list.
    return page({}, std::nullopt, limit < 0 ? std::numeric_limits<int>::max() : limit).entries;
}

AuditLogPage AuditLogController::page(const AuditLogFiltersState& filters,
                                      std::optional<std::int64_t> below, int limit) const {
    try {
        return readAuditLogPage(*container_.read(localDatabaseProvider), filters, below, limit,
                                platform().clock->now());
    } catch (const std::exception& e) {
        qCWarning(logAuditLog, "the audit log could not be read: %s", e.what());
        // To the caller this looks like a log with no matches: no entries and no next page.
        return {};
    }
}

AuditLogSummary AuditLogController::summary(TimePoint since) const {
    try {
        return readAuditLogSummary(*container_.read(localDatabaseProvider), since);
    } catch (const std::exception& e) {
        qCWarning(logAuditLog, "the audit log could not be counted: %s", e.what());
        return {};
    }
}

QString AuditLogController::nextId(TimePoint now) {
    // Two entries in the same microsecond take the next free number.
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    // Starts above the last number given even if the clock stands still or steps back: with
    // lastMicros_ at 1000 and a clock at 1000 or 900, the first try is 1001.
    for (std::int64_t micros = std::max(microsSinceEpoch(now), lastMicros_ + 1);; ++micros) {
        QString id = QStringLiteral("audit-") + QString::number(micros);
        // lastMicros_ starts at 0 in a new controller, so only this lookup avoids ids stored
        // earlier.
        if (!isAuditEntryStored(db, id)) {
            lastMicros_ = micros;
            return id;
        }
    }
}

}  // namespace dovrel
