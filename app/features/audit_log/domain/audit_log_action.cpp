/*
 * Maps each audit action to the name it is stored under, and back. The names are spelled out once,
 * in the switch; the reverse lookup runs every known action through it, so both directions agree.
 */
#include "features/audit_log/domain/audit_log_action.h"

namespace dovrel {

QString auditLogActionName(AuditLogAction action) {
    switch (action) {
        case AuditLogAction::login: return QStringLiteral("login");
        case AuditLogAction::logout: return QStringLiteral("logout");
        case AuditLogAction::create: return QStringLiteral("create");
        case AuditLogAction::update: return QStringLiteral("update");
        case AuditLogAction::delete_: return QStringLiteral("delete");
        case AuditLogAction::openShift: return QStringLiteral("openShift");
        case AuditLogAction::closeShift: return QStringLiteral("closeShift");
        case AuditLogAction::recordSale: return QStringLiteral("recordSale");
        case AuditLogAction::recordVoucher: return QStringLiteral("recordVoucher");
        case AuditLogAction::transferCash: return QStringLiteral("transferCash");
        case AuditLogAction::settingsChange: return QStringLiteral("settingsChange");
    }
    // Reached only by a value outside the enumerators, such as a stray integer cast.
    return QStringLiteral("update");
}

std::optional<AuditLogAction> auditLogActionFromName(const QString& name) {
    // A new enumerator must also go into allAuditLogActions, or its name could be written but not
    // found here.
    for (AuditLogAction action : allAuditLogActions) {
        if (auditLogActionName(action) == name) return action;
    }
    return std::nullopt;
}

}  // namespace dovrel
