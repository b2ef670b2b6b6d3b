#pragma once

#include "features/audit_log/domain/audit_log_action.h"

#include <QColor>
#include <QString>

namespace dovrel {

// How an action is named and coloured in the list, the action filter and the details dialog.
QString auditActionLabel(AuditLogAction action);
QColor auditActionTone(AuditLogAction action);
// The section a stored module name stands for, in Arabic; an unknown name as it is stored.
QString auditModuleLabel(const QString& module);

}  // namespace dovrel
