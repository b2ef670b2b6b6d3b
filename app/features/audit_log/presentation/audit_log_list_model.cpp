#include "features/audit_log/presentation/audit_log_list_model.h"

#include "features/audit_log/presentation/audit_action_style.h"

namespace dovrel {

void AuditLogListModel::setEntries(QList<AuditLogEntry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int AuditLogListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant AuditLogListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= entries_.size()) return {};
    const AuditLogEntry& e = entries_.at(index.row());
    switch (role) {
        case Qt::DisplayRole: return e.description;
        case ActionLabelRole: return auditActionLabel(e.action);
        case ActionToneRole: return auditActionTone(e.action);
        case SubtitleRole: return e.entityLabel + QStringLiteral(" • ") + auditModuleLabel(e.module);
        case ActorRole: return e.actor;
        case TimeTextRole: return formatFixed(e.createdAt, QStringLiteral("yyyy/MM/dd - HH:mm"));
        default: return {};
    }
}

}  // namespace dovrel
