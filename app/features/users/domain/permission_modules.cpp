/*
 * Supports choosing permissions module by module. A flat list is grouped under titled modules,
 * whose keys can then be switched on or off together and counted. The chosen keys live in a
 * separate set owned by the caller, which setModulePermissions() changes in place and
 * countSelected() only reads.
 */
#include "features/users/domain/permission_modules.h"

#include <QHash>

namespace dovrel {

QString permissionModuleTitle(const QString& moduleKey) {
    static const QHash<QString, QString> titles = {
        {QStringLiteral("pos"), QStringLiteral("نقطة البيع")},
        {QStringLiteral("products"), QStringLiteral("المنتجات")},
        {QStringLiteral("customers"), QStringLiteral("العملاء")},
        {QStringLiteral("purchases"), QStringLiteral("المشتريات")},
        {QStringLiteral("inventory_transfer"), QStringLiteral("النقل المخزني")},
        {QStringLiteral("previous_invoices"), QStringLiteral("الفواتير السابقة")},
        {QStringLiteral("reports"), QStringLiteral("التقارير")},
        {QStringLiteral("accounts"), QStringLiteral("الحسابات")},
        {QStringLiteral("vouchers"), QStringLiteral("السندات")},
        {QStringLiteral("movements"), QStringLiteral("الحركات")},
        {QStringLiteral("statement"), QStringLiteral("كشف الحساب")},
        {QStringLiteral("users"), QStringLiteral("المستخدمون")},
        {QStringLiteral("settings"), QStringLiteral("الإعدادات")},
        {QStringLiteral("backup"), QStringLiteral("النسخ الاحتياطي")},
        {QStringLiteral("sync"), QStringLiteral("المزامنة")},
        {QStringLiteral("printing"), QStringLiteral("الطباعة")},
        {QStringLiteral("special"), QStringLiteral("صلاحيات خاصة")},
    };
    // A module without a title is shown by its own key, so a new one is still visible before its
    // title is added.
    return titles.value(moduleKey, moduleKey);
}

QList<PermissionModule> groupPermissionsByModule(const QList<AppPermission>& permissions) {
    QList<PermissionModule> modules;
    // Maps a module key to its index in the result, so that permissions of one module are joined
    // even when they are not adjacent. An index stays valid when the list reallocates while
    // growing, which a pointer would not.
    QHash<QString, qsizetype> positions;
    for (const AppPermission& permission : permissions) {
        auto at = positions.constFind(permission.module);
        if (at == positions.cend()) {
            // The size is taken before the append, so it is the index the new module is about to
            // get. With the full catalog "pos" gets 0 and "previous_invoices" gets 5.
            at = positions.insert(permission.module, modules.size());
            modules.append({permission.module, permissionModuleTitle(permission.module), {}});
        }
        modules[*at].permissions.append(permission);
    }
    return modules;
}

// Touches only this module's keys; those of other modules stay as they were. Repeating a call
// changes nothing, since a set ignores a second insert and the removal of an absent key.
void setModulePermissions(QSet<QString>& keys, const PermissionModule& module, bool on) {
    for (const AppPermission& permission : module.permissions) {
        if (on) {
            keys.insert(permission.key);
        } else {
            keys.remove(permission.key);
        }
    }
}

int countSelected(const PermissionModule& module, const QSet<QString>& keys) {
    int n = 0;
    // contains() adds 1 or 0, so the count runs from 0 to the module's size. With pos.access and
    // reports.access chosen, the "pos" module counts 1 of its 3.
    for (const AppPermission& permission : module.permissions) n += keys.contains(permission.key);
    return n;
}

}  // namespace dovrel
