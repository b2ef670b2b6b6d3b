/*
 * Builds the accounts a new store begins with. The helper fills the fields set on all of them,
 * including the default password, and the list function then adds the optional ones that differ.
 * The role ids match those in builtInUserRoles(), and the user name "admin" is the exact text
 * resolveCurrentSystemUser() falls back to, so neither can be changed here alone.
 */
#include "features/users/domain/built_in_users.h"

#include "core/config/build_settings.h"

namespace dovrel {

namespace {

// The name comes as a QString because it is Arabic, which fromLatin1 could not decode. The plain
// char arguments must therefore stay within Latin-1. Email, notes, last login and overrides are
// left at their defaults for the caller to set.
SystemUser builtInUser(const char* id, const QString& name, const char* username,
                       const char* roleId, const char* branchId, double salary, int workingDays,
                       bool isActive, const char* phone) {
    SystemUser u;
    u.id = QString::fromLatin1(id);
    u.name = name;
    u.username = QString::fromLatin1(username);
    u.roleId = QString::fromLatin1(roleId);
    u.branchId = QString::fromLatin1(branchId);
    u.salaryMonthly = salary;
    u.workingDays = workingDays;
    u.isActive = isActive;
    u.phone = QString::fromLatin1(phone);
    u.password = BuildSettings::defaultUserPassword();
    return u;
}

}  // namespace

QList<SystemUser> builtInSystemUsers() {
    SystemUser admin = builtInUser("user-1", QStringLiteral("مدير النظام"), "admin", "owner",
                                   "branch-main", 1500000, 30, true, "07700000010");
    admin.email = QStringLiteral("admin@dovrel-pos.local");
    admin.notes = QStringLiteral("الحساب الرئيسي للنظام");
    admin.lastLoginAt = localTime(2026, 4, 19, 9, 20);

    SystemUser mansour =
        builtInUser("user-2", QStringLiteral("كاشير المنصور"), "mansour.pos", "cashier",
                    "branch-mansour", 650000, 26, true, "07700000011");
    mansour.lastLoginAt = localTime(2026, 4, 18, 19, 5);

    SystemUser karada =
        builtInUser("user-3", QStringLiteral("محاسب الكرادة"), "karada.acc", "accountant",
                    "branch-karada", 900000, 24, true, "07700000012");
    karada.lastLoginAt = localTime(2026, 4, 18, 16, 45);

    // The one account that starts inactive, and the one whose login time is left unset.
    SystemUser zayouna =
        builtInUser("user-4", QStringLiteral("مشرف زيونة"), "zayouna.sup", "manager",
                    "branch-zayouna", 1100000, 28, false, "07700000013");

    return {admin, mansour, karada, zayouna};
}

}  // namespace dovrel
