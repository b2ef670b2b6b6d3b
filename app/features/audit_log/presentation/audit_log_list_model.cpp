#include "features/audit_log/presentation/audit_log_list_model.h"

#include "features/audit_log/presentation/audit_action_style.h"

namespace dovrel {

void AuditLogListModel::reload(PageSource source) {
    beginResetModel();
    source_ = std::move(source);
    AuditLogPage first = source_(std::nullopt, pageSize);
    entries_ = std::move(first.entries);
    nextBelow_ = first.nextBelow;
    endResetModel();
}

bool AuditLogListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && nextBelow_.has_value();
}

void AuditLogListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    AuditLogPage next = source_(nextBelow_, pageSize);
    nextBelow_ = next.nextBelow;
    if (next.entries.isEmpty()) return;
    const auto first = static_cast<int>(entries_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(next.entries.size()) - 1);
    entries_.append(std::move(next.entries));
    endInsertRows();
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
