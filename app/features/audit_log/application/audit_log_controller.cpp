#include "features/audit_log/application/audit_log_controller.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/audit_log/data/audit_log_entry_json.h"
#include "features/audit_log/domain/audit_log_legacy_seed.h"
#include "features/auth/application/auth_session_provider.h"

#include <QDebug>

#include <exception>

namespace dovrel {

using Json = nlohmann::ordered_json;

AuditLogController::AuditLogController(ProviderContainer& container) : container_(container) {
    // The session's first load may switch the store; it must happen before the store is read,
    // not at the first record.
    container_.read(authSessionProvider);
    bool needsWrite = false;
    if (!restore(needsWrite) || !needsWrite) return;
    try {
        persist();
    } catch (const std::exception& e) {
        // The list is in memory; the next record writes it again.
        qWarning("Dovrel Pos: the audit log could not be written back: %s", e.what());
    }
}

bool AuditLogController::restore(bool& needsWrite) {
    Json settings;
    try {
        settings = container_.read(localDatabaseProvider)->loadPosSettings({storageKey});
    } catch (const std::exception& e) {
        qWarning("Dovrel Pos: the audit log could not be loaded, it is left as stored: %s",
                 e.what());
        return false;
    }
    const std::string key = storageKey.toStdString();
    const auto stored = settings.find(key);
    if (stored == settings.end() || stored->is_null()) {
        // Nothing stored: the key gets whatever is in memory, at first an empty list.
        restored_ = true;
        needsWrite = true;
        return true;
    }
    if (!stored->is_array()) {
        qWarning("Dovrel Pos: the stored audit log is not a list, it is left as stored");
        return false;
    }

    const TimePoint readTime = platform().clock->now();
    QList<AuditLogEntry> entries = state();  // recorded before the read; newer than any stored
    int dropped = 0;
    for (const Json& element : *stored) {
        if (!element.is_object()) {
            unreadable_.push_back(element);
            continue;
        }
        AuditLogEntry entry = auditLogEntryFromJson(element, readTime);
        if (isLegacySeedAuditLog(entry)) {
            ++dropped;
            continue;
        }
        ids_.insert(entry.id);
        entries.append(std::move(entry));
    }
    if (!unreadable_.empty()) {
        qWarning(
            "Dovrel Pos: %d stored audit log elements are not entries; they are kept as stored",
            static_cast<int>(unreadable_.size()));
    }
    restored_ = true;
    needsWrite = dropped > 0 || !state().isEmpty();
    setState(std::move(entries));
    return true;
}

void AuditLogController::record(const RecordArgs& args) {
    bool needsWrite = false;
    if (!restored_) restore(needsWrite);

    AuditLogEntry entry;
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

    ids_.insert(entry.id);
    QList<AuditLogEntry> next;
    next.reserve(state().size() + 1);
    next.append(std::move(entry));
    next.append(state());
    setState(std::move(next));

    if (!restored_) {
        qWarning("Dovrel Pos: an audit entry is kept in memory only until the stored log is read");
        return;
    }
    persist();
}

void AuditLogController::persist() {
    Json list = Json::array();
    for (const AuditLogEntry& entry : state()) list.push_back(auditLogEntryToJson(entry));
    for (const Json& element : unreadable_) list.push_back(element);
    Json document = Json::object();
    document[storageKey.toStdString()] = std::move(list);
    container_.read(localDatabaseProvider)->savePosSettings(document);
}

QString AuditLogController::nextId(TimePoint now) const {
    // Two entries in the same microsecond take the next free number.
    for (std::int64_t micros = microsSinceEpoch(now);; ++micros) {
        QString id = QStringLiteral("audit-") + QString::number(micros);
        if (!ids_.contains(id)) return id;
    }
}

}  // namespace dovrel
