/*
 * Gives each permission key one shared spelling for the catalog, the built-in roles and the code
 * that checks them. These texts are also what stored roles and user overrides contain, so changing
 * one cuts existing records off from that permission. A new constant has no effect by itself: it
 * needs a catalog entry to be listed, and a role or override to grant it.
 */
#pragma once

#include <QString>

namespace dovrel {

// The keys of the permission catalog, for the places that check one.
struct PermissionKeys {
    static inline const QString posAccess = QStringLiteral("pos.access");
    // Keys are compared whole, so the shared prefix implies nothing: holding pos.access grants
    // neither this key nor pos.negative_sale.
    static inline const QString posOverridePrice = QStringLiteral("pos.override_price");
    static inline const QString posNegativeSale = QStringLiteral("pos.negative_sale");
    static inline const QString productsAccess = QStringLiteral("products.access");
    static inline const QString customersAccess = QStringLiteral("customers.access");
    static inline const QString purchasesAccess = QStringLiteral("purchases.access");
    static inline const QString inventoryTransferAccess =
        QStringLiteral("inventory_transfer.access");
    static inline const QString previousInvoicesAccess =
        QStringLiteral("previous_invoices.access");
    // Granted apart from previous_invoices.access; the built-in manager, for one, has the access
    // key without this one.
    static inline const QString previousInvoicesReopen =
        QStringLiteral("previous_invoices.reopen");
    static inline const QString reportsAccess = QStringLiteral("reports.access");
    static inline const QString accountsAccess = QStringLiteral("accounts.access");
    static inline const QString vouchersAccess = QStringLiteral("vouchers.access");
    static inline const QString movementsAccess = QStringLiteral("movements.access");
    static inline const QString statementAccess = QStringLiteral("statement.access");
    static inline const QString usersAccess = QStringLiteral("users.access");
    static inline const QString settingsAccess = QStringLiteral("settings.access");
    static inline const QString backupAccess = QStringLiteral("backup.access");
    static inline const QString syncAccess = QStringLiteral("sync.access");
    static inline const QString printingAccess = QStringLiteral("printing.access");
    // The two "records." keys belong to the catalog module "special". For the other keys the
    // prefix is the module key itself.
    static inline const QString recordsDelete = QStringLiteral("records.delete");
    static inline const QString recordsEditAfterSave = QStringLiteral("records.edit_after_save");
};

}  // namespace dovrel
