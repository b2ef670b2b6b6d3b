/*
 * Builds the fixed starting chart of accounts in code, one seed() call for each account. Each
 * parent stands before its children, and the codes follow the same grouping: the cash boxes 1111
 * to 1114 sit under 1110. The posting rules choose accounts by fixed ids, so an id changed here
 * alone would no longer be found in the chart, and its lines would show the bare id as their name.
 */
#include "features/accounts/domain/seed_chart_of_accounts.h"

namespace dovrel {

namespace {

// Ids and codes are converted from Latin-1, so they must stay plain ASCII, while the Arabic names
// have to come in as QString. A null parent or branch leaves that field at the account's default.
Account seed(const char* id, const char* code, const QString& name, AccountType type,
             const char* parentId = nullptr, const char* branchId = nullptr) {
    Account a;
    a.id = QString::fromLatin1(id);
    a.code = QString::fromLatin1(code);
    a.name = name;
    a.type = type;
    if (parentId) a.parentId = QString::fromLatin1(parentId);
    if (branchId) a.branchId = QString::fromLatin1(branchId);
    return a;
}

}  // namespace

QList<Account> seedChartOfAccounts() {
    using T = AccountType;
    // Of these, only the four cash boxes under acc-cash belong to a branch.
    return {
        seed("acc-cash", "1110", QStringLiteral("الصندوق"), T::assets),
        seed("acc-cash-main", "1111", QStringLiteral("صندوق الفرع الرئيسي"), T::assets, "acc-cash",
             "branch-main"),
        seed("acc-cash-mansour", "1112", QStringLiteral("صندوق فرع المنصور"), T::assets, "acc-cash",
             "branch-mansour"),
        seed("acc-cash-karada", "1113", QStringLiteral("صندوق فرع الكرادة"), T::assets, "acc-cash",
             "branch-karada"),
        seed("acc-cash-zayouna", "1114", QStringLiteral("صندوق فرع زيونة"), T::assets, "acc-cash",
             "branch-zayouna"),
        seed("acc-bank", "1120", QStringLiteral("البنك"), T::assets),
        seed("acc-customers", "1130", QStringLiteral("العملاء"), T::assets),
        seed("acc-customer-regular", "1131", QStringLiteral("زبون دائم"), T::assets,
             "acc-customers"),
        seed("acc-customer-trading", "1132", QStringLiteral("شركة تجارية"), T::assets,
             "acc-customers"),
        seed("acc-customer-wholesale", "1133", QStringLiteral("زبون جملة"), T::assets,
             "acc-customers"),
        seed("acc-inventory", "1140", QStringLiteral("المخزون"), T::assets),
        seed("acc-suppliers", "2110", QStringLiteral("الموردون"), T::liabilities),
        seed("acc-supplier-baghdad", "2111", QStringLiteral("مورد بغداد"), T::liabilities,
             "acc-suppliers"),
        seed("acc-supplier-company", "2112", QStringLiteral("شركة توريد"), T::liabilities,
             "acc-suppliers"),
        seed("acc-supplier-karada", "2113", QStringLiteral("مورد الكرادة"), T::liabilities,
             "acc-suppliers"),
        seed("acc-capital", "3110", QStringLiteral("رأس المال"), T::equity),
        seed("acc-sales", "4110", QStringLiteral("المبيعات"), T::revenue),
        seed("acc-purchases", "5110", QStringLiteral("المشتريات"), T::expenses),
        seed("acc-operating-expenses", "6110", QStringLiteral("مصاريف تشغيلية"), T::expenses),
    };
}

}  // namespace dovrel
