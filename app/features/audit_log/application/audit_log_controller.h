#pragma once

#include "core/state/controller.h"
#include "features/audit_log/data/stored_audit_log.h"
#include "features/audit_log/domain/audit_log_entry.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The store's audit trail. Entries live in the audit_entries table: recording
// one inserts its row (joining a caller's transaction) and changed() tells the
// screens to read again; nothing of the trail is held in memory.
class AuditLogController final : public Controller {
public:
    // Members have initializers so that callers may name only what they give.
    struct RecordArgs {
        AuditLogAction action = AuditLogAction::update;
        QString module{};
        QString branchId{};
        QString entityId{};
        QString entityLabel{};
        QString description{};
        std::optional<QString> actor{};  // none: the session's display name, else "system"
        std::optional<nlohmann::ordered_json> before{};
        std::optional<nlohmann::ordered_json> after{};
    };

    explicit AuditLogController(ProviderContainer& container);

    // Stores the entry as the newest and gives it back; without an open store it
    // is only given back. A failing write is thrown and nothing is kept.
    AuditLogEntry record(const RecordArgs& args);

    // Stored entries newest first, at most limit of them (every one when < 0).
    QList<AuditLogEntry> stored(int limit = -1) const;
    AuditLogPage page(const AuditLogFiltersState& filters, std::optional<std::int64_t> below,
                      int limit) const;
    AuditLogSummary summary(TimePoint since) const;

private:
    QString nextId(TimePoint now);

    ProviderContainer& container_;
    // The microseconds of the last id given: entries within one tick of the clock take the
    // numbers after it instead of trying every taken one again.
    std::int64_t lastMicros_ = 0;
};

}  // namespace dovrel
