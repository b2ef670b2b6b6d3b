/*
 * Builds the starting roles with their permission keys. The owner takes its keys from the whole
 * catalog, so a permission added there reaches it by itself, while the other five list theirs by
 * hand and gain nothing until edited here. A user's role id is matched against these ids when
 * effective permissions are worked out, so renaming one leaves users who hold the old id with only
 * their overrides.
 */
#include "features/users/domain/built_in_roles.h"

#include "features/users/domain/permission_catalog.h"
#include "features/users/domain/permission_keys.h"

namespace dovrel {

QList<UserRole> builtInUserRoles() {
    using K = PermissionKeys;
    // The braces fill id, name, description, permissions and the system flag by position. The main
    // admin holds 19 of the 21 catalog keys, all but the price override and the negative sale.
    return {
        {QStringLiteral("owner"), QStringLiteral("Owner"),
         QStringLiteral("صلاحيات كاملة على النظام"), permissionCatalogKeys(), true},
        {QStringLiteral("main_admin"), QStringLiteral("Main Admin"),
         QStringLiteral("إدارة تشغيلية كاملة"),
         {K::posAccess, K::productsAccess, K::customersAccess, K::purchasesAccess,
          K::inventoryTransferAccess, K::previousInvoicesAccess, K::previousInvoicesReopen,
          K::reportsAccess, K::accountsAccess, K::vouchersAccess, K::movementsAccess,
          K::statementAccess, K::usersAccess, K::settingsAccess, K::backupAccess, K::syncAccess,
          K::printingAccess, K::recordsDelete, K::recordsEditAfterSave},
         true},
        {QStringLiteral("manager"), QStringLiteral("Manager"),
         QStringLiteral("إدارة الفروع والتقارير"),
         {K::posAccess, K::productsAccess, K::customersAccess, K::purchasesAccess,
          K::previousInvoicesAccess, K::reportsAccess, K::printingAccess, K::posOverridePrice},
         true},
        {QStringLiteral("accountant"), QStringLiteral("Accountant"),
         QStringLiteral("الوصول للحسابات والسندات"),
         {K::accountsAccess, K::vouchersAccess, K::movementsAccess, K::statementAccess,
          K::reportsAccess, K::customersAccess},
         true},
        {QStringLiteral("inventory_clerk"), QStringLiteral("Inventory Clerk"),
         QStringLiteral("إدارة المخزون والمنتجات"),
         {K::productsAccess, K::purchasesAccess, K::inventoryTransferAccess, K::reportsAccess,
          K::printingAccess},
         true},
        {QStringLiteral("cashier"), QStringLiteral("Cashier"),
         QStringLiteral("تشغيل نقطة البيع فقط"),
         {K::posAccess, K::customersAccess, K::printingAccess}, true},
    };
}

}  // namespace dovrel
