/*
 * Answers the card delegate's requests for one row with ready-made texts and a colour, worked out
 * from the entry at each call. The rows themselves come from the paging base class.
 */
#include "features/audit_log/presentation/audit_log_list_model.h"

#include "features/audit_log/presentation/audit_action_style.h"
#include "core/utils/shown_time.h"

namespace dovrel {

QVariant AuditLogListModel::data(const QModelIndex& index, int role) const {
    const AuditLogEntry* row = rowOf(index);
    // No entry behind the index: an invalid QVariant, which the delegate reads as empty text.
    if (row == nullptr) return {};
    const AuditLogEntry& e = *row;
    switch (role) {
        case Qt::DisplayRole: return e.description;
        case ActionLabelRole: return auditActionLabel(e.action);
        case ActionToneRole: return auditActionTone(e.action);
        case SubtitleRole: return e.entityLabel + QStringLiteral(" • ") + auditModuleLabel(e.module);
        case ActorRole: return e.actor;
        case TimeTextRole: return shownTime(e.createdAt, ShownForm::dayAndTime);
        default: return {};
    }
}

}  // namespace dovrel
