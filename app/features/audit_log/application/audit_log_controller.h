#pragma once

#include "core/state/state_controller.h"
#include "features/audit_log/domain/audit_log_entry.h"

#include <QList>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The store's audit trail, newest first. The stored list is read while the controller is built,
// so nothing recorded afterwards can be lost to a late restore. Until the stored list has been
// read, nothing is written over it: entries stay in memory and the read is tried again at the
// next record.
class AuditLogController final : public StateController<QList<AuditLogEntry>> {
public:
    static inline const QString storageKey = QStringLiteral("audit_log_records");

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

    // Puts the entry first and writes the whole list. A failing write is thrown; the entry
    // stays in memory then.
    void record(const RecordArgs& args);

private:
    // Reads the stored list and puts it after what is in memory; true when it was read (or
    // there was none). Whether the list must be written then is left in needsWrite.
    bool restore(bool& needsWrite);
    void persist();
    QString nextId(TimePoint now) const;

    ProviderContainer& container_;
    bool restored_ = false;
    // Stored elements that are not entries; written back as they are, after the entries.
    nlohmann::ordered_json unreadable_ = nlohmann::ordered_json::array();
    QSet<QString> ids_;
};

}  // namespace dovrel
