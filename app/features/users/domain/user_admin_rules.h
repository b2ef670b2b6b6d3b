#pragma once

#include "features/users/domain/system_user.h"
#include "features/users/domain/user_role.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

// The refusals of the users screen, worded for the user.
struct UserAdminMessages {
    static inline const QString missingDeletePermission =
        QStringLiteral("لا تملك صلاحية حذف السجلات.");
    static inline const QString cannotDeleteSelf =
        QStringLiteral("لا يمكنك حذف حسابك الذي تعمل به الآن.");
    static inline const QString cannotDeactivateSelf =
        QStringLiteral("لا يمكنك إيقاف حسابك الذي تعمل به الآن.");
    static inline const QString lastUserManager = QStringLiteral(
        "لا يمكن تنفيذ العملية: يجب أن يبقى مستخدم نشط واحد على الأقل يملك صلاحية إدارة "
        "المستخدمين.");
    static inline const QString systemRole = QStringLiteral("لا يمكن حذف فئة نظام أساسية.");
    static inline const QString roleInUse =
        QStringLiteral("لا يمكن حذف فئة مرتبطة بمستخدمين حاليًا.");
    static inline const QString notStored =
        QStringLiteral("تعذر حفظ التغيير، ولم يتغير شيء من البيانات المحفوظة.");
};

// An active user whose role and own keys include "users.access".
bool canManageUsers(const SystemUser& user, const QList<UserRole>& roles);
int countUserManagers(const QList<SystemUser>& users, const QList<UserRole>& roles);

// Refuses a change that would leave no active user able to manage users where there was one:
// without such a user the store could never be administered again.
std::optional<QString> lockoutRefusal(const QList<SystemUser>& usersBefore,
                                      const QList<UserRole>& rolesBefore,
                                      const QList<SystemUser>& usersAfter,
                                      const QList<UserRole>& rolesAfter);

// Deleting needs "records.delete" and is never allowed on the signed-in user's own account.
std::optional<QString> userDeleteRefusal(const QString& userId,
                                         const std::optional<QString>& currentUserId,
                                         bool canDelete);
// Suspending the signed-in user's own account is refused.
std::optional<QString> userDeactivateRefusal(const QStringList& userIds,
                                             const std::optional<QString>& currentUserId);
// Built-in roles are never deleted, nor roles that a user (active or not) still holds.
std::optional<QString> roleDeleteRefusal(const UserRole& role, int userCount, bool canDelete);

// Users per role id, over every user, suspended ones included.
QHash<QString, int> userCountsByRole(const QList<SystemUser>& users);

struct UsersSummary {
    qsizetype total = 0;
    qsizetype active = 0;
    qsizetype suspended = 0;
    double salaries = 0;  // every user's monthly salary, suspended ones included
};
UsersSummary summarizeUsers(const QList<SystemUser>& users);

// A whole number with "," between thousands and Latin digits ("#,##0").
QString groupedWholeNumber(double value);

}  // namespace dovrel
