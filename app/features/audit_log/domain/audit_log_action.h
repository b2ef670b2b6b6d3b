#pragma once

#include <QString>

#include <array>
#include <optional>

namespace dovrel {

// Stored by name; the order is the order the filters offer them in.
enum class AuditLogAction {
    login,
    logout,
    create,
    update,
    delete_,
    openShift,
    closeShift,
    recordSale,
    recordVoucher,
    transferCash,
    settingsChange,
};

inline constexpr std::array<AuditLogAction, 11> allAuditLogActions{
    AuditLogAction::login,        AuditLogAction::logout,         AuditLogAction::create,
    AuditLogAction::update,       AuditLogAction::delete_,        AuditLogAction::openShift,
    AuditLogAction::closeShift,   AuditLogAction::recordSale,     AuditLogAction::recordVoucher,
    AuditLogAction::transferCash, AuditLogAction::settingsChange,
};

QString auditLogActionName(AuditLogAction action);
// Exact, case-sensitive match of a stored name.
std::optional<AuditLogAction> auditLogActionFromName(const QString& name);

}  // namespace dovrel
