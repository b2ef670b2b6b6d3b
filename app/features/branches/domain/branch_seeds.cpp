/*
 * Supplies the built-in branches: a bare main branch and the demo list.
 */
#include "features/branches/domain/branch_seeds.h"

namespace dovrel {

namespace {

// Notes stay none and isActive keeps its default of true, so each demo branch is active.
Branch seed(const QString& id, const QString& name, const QString& code, const QString& phone,
            const QString& address, const QString& managerName, bool isPrimary) {
    Branch b;
    b.id = id;
    b.name = name;
    b.code = code;
    b.phone = phone;
    b.address = address;
    b.managerName = managerName;
    b.isPrimary = isPrimary;
    return b;
}

}  // namespace

// Has no code, phone, address or manager. It shares its id with the first demo branch but does not
// compare equal to it, as that one has these fields filled.
Branch mainBranch() {
    Branch b;
    b.id = Branch::mainBranchId;
    b.name = QStringLiteral("الفرع الرئيسي");
    b.isPrimary = true;
    return b;
}

// The order matters: currentBranchOf() falls back to the first entry, which is the main branch
// here. It is also the single primary one.
QList<Branch> seedBranches() {
    return {
        seed(Branch::mainBranchId, QStringLiteral("الفرع الرئيسي"), QStringLiteral("MAIN"),
             QStringLiteral("07700000001"), QStringLiteral("بغداد - المركز"),
             QStringLiteral("مدير الفرع الرئيسي"), true),
        seed(QStringLiteral("branch-mansour"), QStringLiteral("فرع المنصور"), QStringLiteral("MNS"),
             QStringLiteral("07700000002"), QStringLiteral("بغداد - المنصور"),
             QStringLiteral("مسؤول المنصور"), false),
        seed(QStringLiteral("branch-karada"), QStringLiteral("فرع الكرادة"), QStringLiteral("KRD"),
             QStringLiteral("07700000003"), QStringLiteral("بغداد - الكرادة"),
             QStringLiteral("مسؤول الكرادة"), false),
        seed(QStringLiteral("branch-zayouna"), QStringLiteral("فرع زيونة"), QStringLiteral("ZYN"),
             QStringLiteral("07700000004"), QStringLiteral("بغداد - زيونة"),
             QStringLiteral("مسؤول زيونة"), false),
    };
}

}  // namespace dovrel
