/*
 * Holds the master list of permissions, tying each key to its Arabic label and its module. The
 * list is built once, on the first call, and later calls return the same object. The owner role is
 * filled from permissionCatalogKeys(), so adding an entry here also grants it to the built-in
 * owner. Order matters beyond display: grouping by module keeps the order in which modules first
 * appear here.
 */
#include "features/users/domain/permission_catalog.h"

#include "features/users/domain/permission_keys.h"

namespace dovrel {

const QList<AppPermission>& permissionCatalog() {
    using K = PermissionKeys;
    // The third text is the module key. It needs a title in permissionModuleTitle(), or the raw
    // key is shown as the heading. The 21 entries fall into 17 modules: three under "pos", two
    // each under "previous_invoices" and "special", and one in each of the other fourteen.
    static const QList<AppPermission> catalog = {
        {K::posAccess, QStringLiteral("الدخول إلى نقطة البيع"), QStringLiteral("pos")},
        {K::posOverridePrice, QStringLiteral("تعديل الأسعار"), QStringLiteral("pos")},
        {K::posNegativeSale, QStringLiteral("البيع بالسالب"), QStringLiteral("pos")},
        {K::productsAccess, QStringLiteral("إدارة المنتجات"), QStringLiteral("products")},
        {K::customersAccess, QStringLiteral("إدارة العملاء"), QStringLiteral("customers")},
        {K::purchasesAccess, QStringLiteral("إدارة المشتريات"), QStringLiteral("purchases")},
        {K::inventoryTransferAccess, QStringLiteral("النقل المخزني"),
         QStringLiteral("inventory_transfer")},
        {K::previousInvoicesAccess, QStringLiteral("عرض الفواتير السابقة"),
         QStringLiteral("previous_invoices")},
        {K::previousInvoicesReopen, QStringLiteral("إعادة فتح الفواتير"),
         QStringLiteral("previous_invoices")},
        {K::reportsAccess, QStringLiteral("عرض التقارير"), QStringLiteral("reports")},
        {K::accountsAccess, QStringLiteral("الوصول للحسابات"), QStringLiteral("accounts")},
        {K::vouchersAccess, QStringLiteral("الوصول للسندات"), QStringLiteral("vouchers")},
        {K::movementsAccess, QStringLiteral("الوصول للحركات"), QStringLiteral("movements")},
        {K::statementAccess, QStringLiteral("الوصول لكشف الحساب"), QStringLiteral("statement")},
        {K::usersAccess, QStringLiteral("إدارة المستخدمين"), QStringLiteral("users")},
        {K::settingsAccess, QStringLiteral("إدارة الإعدادات"), QStringLiteral("settings")},
        {K::backupAccess, QStringLiteral("إدارة النسخ الاحتياطية"), QStringLiteral("backup")},
        {K::syncAccess, QStringLiteral("إدارة المزامنة"), QStringLiteral("sync")},
        {K::printingAccess, QStringLiteral("الوصول للطباعة"), QStringLiteral("printing")},
        {K::recordsDelete, QStringLiteral("حذف السجلات"), QStringLiteral("special")},
        {K::recordsEditAfterSave, QStringLiteral("التعديل بعد الحفظ"), QStringLiteral("special")},
    };
    return catalog;
}

// Gives a new list on each call, so the caller may change the result without touching the catalog.
QStringList permissionCatalogKeys() {
    QStringList keys;
    for (const AppPermission& permission : permissionCatalog()) keys.append(permission.key);
    return keys;
}

}  // namespace dovrel
