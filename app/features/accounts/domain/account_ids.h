/*
 * Fixed account ids that code can name directly, with checks that tell cash and bank accounts by
 * id alone, without looking at the chart. Journal lines store account ids as text, so changing one
 * of these values cuts it off from the lines already stored under the old one.
 */
#pragma once

#include <QString>

namespace dovrel {

// Accounts of the seed chart that the posting rules and the voucher checks name.
struct AccountIds {
    // Also the prefix isCashAccountId tests, so any id that begins with this text counts as a cash
    // box. Ids made by accountFromForm have the time in digits after "acc-" and so do not match.
    static inline const QString cash = QStringLiteral("acc-cash");
    static inline const QString cashMain = QStringLiteral("acc-cash-main");
    static inline const QString cashMansour = QStringLiteral("acc-cash-mansour");
    static inline const QString cashKarada = QStringLiteral("acc-cash-karada");
    static inline const QString cashZayouna = QStringLiteral("acc-cash-zayouna");
    static inline const QString bank = QStringLiteral("acc-bank");
    static inline const QString customers = QStringLiteral("acc-customers");
    static inline const QString customerRegular = QStringLiteral("acc-customer-regular");
    static inline const QString customerTrading = QStringLiteral("acc-customer-trading");
    static inline const QString customerWholesale = QStringLiteral("acc-customer-wholesale");
    static inline const QString suppliers = QStringLiteral("acc-suppliers");
    static inline const QString supplierBaghdad = QStringLiteral("acc-supplier-baghdad");
    static inline const QString supplierCompany = QStringLiteral("acc-supplier-company");
    static inline const QString supplierKarada = QStringLiteral("acc-supplier-karada");
    static inline const QString sales = QStringLiteral("acc-sales");
    static inline const QString purchases = QStringLiteral("acc-purchases");
};

// A cash box ("acc-cash", "acc-cash-<branch>") or the bank.
inline bool isCashAccountId(const QString& id) { return id.startsWith(AccountIds::cash); }
// The bank is compared as a whole id, unlike the cash boxes: "acc-bank-2" would not count.
inline bool isCashOrBankAccountId(const QString& id) {
    return isCashAccountId(id) || id == AccountIds::bank;
}

}  // namespace dovrel
