/*
 * Maps each section of the app to the one permission key that opens it, through a single switch
 * that keeps no state. Sections can share a key, so granting that key opens the whole group:
 * reportsAccess covers the daily summary, the sales and purchase reports, customer debts and
 * product balances. A value that matches no case falls out of the switch and gets an empty string.
 */
#include "features/users/domain/section_permission.h"

#include "features/users/domain/permission_keys.h"

namespace dovrel {

QString sectionPermissionKey(AppSection section) {
    using K = PermissionKeys;
    // No default: a section missing here must not compile into "allowed to everybody".
    switch (section) {
        // Stacked labels share the return below them, so pos and salesInvoice both give posAccess.
        // Moving a label to another group changes who can open that section.
        case AppSection::pos:
        case AppSection::salesInvoice: return K::posAccess;
        case AppSection::previousInvoices: return K::previousInvoicesAccess;
        case AppSection::customers: return K::customersAccess;
        case AppSection::purchases: return K::purchasesAccess;
        case AppSection::products:
        case AppSection::productCategories:
        case AppSection::shortages: return K::productsAccess;
        case AppSection::barcodePrint: return K::printingAccess;
        case AppSection::inventoryTransfer: return K::inventoryTransferAccess;
        case AppSection::accounts:
        case AppSection::workSessions:
        case AppSection::cashBoxes: return K::accountsAccess;
        case AppSection::movements: return K::movementsAccess;
        case AppSection::statements: return K::statementAccess;
        case AppSection::vouchers: return K::vouchersAccess;
        case AppSection::dailySummary:
        case AppSection::salesReports:
        case AppSection::purchaseReports:
        case AppSection::customerDebts:
        case AppSection::productBalances: return K::reportsAccess;
        case AppSection::branches:
        case AppSection::settings: return K::settingsAccess;
        case AppSection::users:
        case AppSection::auditLog: return K::usersAccess;
    }
    // Out-of-range values are refused rather than allowed.
    return QString();
}

}  // namespace dovrel
