/*
 * Decides whether changes to users and roles may go ahead, and computes the figures shown about
 * them. The refusal functions return the message to show, or nullopt when they have no objection;
 * nothing here applies the change. No state is kept, so the caller passes in the lists, and for
 * the lockout check both the old and the new ones.
 */
#include "features/users/domain/user_admin_rules.h"

#include "features/users/domain/current_user_rules.h"
#include "features/users/domain/permission_keys.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace dovrel {

bool canManageUsers(const SystemUser& user, const QList<UserRole>& roles) {
    return user.isActive && effectivePermissionKeys(user, roles).contains(PermissionKeys::usersAccess);
}

int countUserManagers(const QList<SystemUser>& users, const QList<UserRole>& roles) {
    return static_cast<int>(std::count_if(users.begin(), users.end(), [&](const SystemUser& u) {
        return canManageUsers(u, roles);
    }));
}

std::optional<QString> lockoutRefusal(const QList<SystemUser>& usersBefore,
                                      const QList<UserRole>& rolesBefore,
                                      const QList<SystemUser>& usersAfter,
                                      const QList<UserRole>& rolesAfter) {
    // The new lists are tested first, so a change that leaves a manager passes without counting
    // the old ones. Going from 1 manager to 0 is refused, while 0 to 0 passes because the change
    // took nothing away.
    if (countUserManagers(usersAfter, rolesAfter) > 0) return std::nullopt;
    if (countUserManagers(usersBefore, rolesBefore) == 0) return std::nullopt;
    return UserAdminMessages::lastUserManager;
}

std::optional<QString> userDeleteRefusal(const QString& userId,
                                         const std::optional<QString>& currentUserId,
                                         bool canDelete) {
    if (!canDelete) return UserAdminMessages::missingDeletePermission;
    if (currentUserId && *currentUserId == userId) return UserAdminMessages::cannotDeleteSelf;
    return std::nullopt;
}

std::optional<QString> userDeactivateRefusal(const QStringList& userIds,
                                             const std::optional<QString>& currentUserId) {
    // One match refuses the whole batch. With no current user nothing can match.
    if (currentUserId && userIds.contains(*currentUserId)) {
        return UserAdminMessages::cannotDeactivateSelf;
    }
    return std::nullopt;
}

std::optional<QString> roleDeleteRefusal(const UserRole& role, int userCount, bool canDelete) {
    if (!canDelete) return UserAdminMessages::missingDeletePermission;
    if (role.isSystem) return UserAdminMessages::systemRole;
    if (userCount > 0) return UserAdminMessages::roleInUse;
    return std::nullopt;
}

QHash<QString, int> userCountsByRole(const QList<SystemUser>& users) {
    QHash<QString, int> counts;
    // A new role id starts at 0, so roles a, a, b give a=2 and b=1; a role nobody holds has no
    // entry.
    for (const SystemUser& u : users) ++counts[u.roleId];
    return counts;
}

UsersSummary summarizeUsers(const QList<SystemUser>& users) {
    UsersSummary summary;
    summary.total = users.size();
    for (const SystemUser& u : users) {
        if (u.isActive) ++summary.active;
        summary.salaries += u.salaryMonthly;
    }
    summary.suspended = summary.total - summary.active;
    return summary;
}

QString groupedWholeNumber(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);  // the C locale groups only when asked
    // Halves round away from zero, so 1234.5 gives "1,235".
    return c.toString(std::round(value), 'f', 0);
}

}  // namespace dovrel
