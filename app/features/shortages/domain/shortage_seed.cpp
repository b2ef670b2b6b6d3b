/*
 * Builds three fixed demo entries, newest first, from constants alone. They cover a catalog item
 * with a supplier, a typed item and a catalog item without a supplier, each in a different status.
 * Fields left unset keep the defaults of ShortageEntry.
 */
#include "features/shortages/domain/shortage_seed.h"

namespace dovrel {

QList<ShortageEntry> shortageSeedEntries() {
    ShortageEntry first;
    first.id = QStringLiteral("shortage-1");
    // The date inside each number is the same day as that entry's createdAt; change the two
    // together.
    first.entryNumber = QStringLiteral("SHR-20260419-0001");
    first.productId = QStringLiteral("prod-1");
    first.itemName = QStringLiteral("عصير مانجو");
    first.quantity = 6;
    first.branchId = QStringLiteral("branch-main");
    first.supplierId = QStringLiteral("supplier-1");
    first.supplierName = QStringLiteral("مورد بغداد");
    first.status = ShortageStatus::fresh;
    first.notes = QStringLiteral("نقص واضح في الرف الرئيسي");
    first.createdAt = localTime(2026, 4, 19, 9, 40);
    first.createdBy = QStringLiteral("admin");

    ShortageEntry second;
    second.id = QStringLiteral("shortage-2");
    second.entryNumber = QStringLiteral("SHR-20260418-0002");
    second.itemName = QStringLiteral("أكياس تغليف كبيرة");
    second.quantity = 20;
    // A typed item has no productId, so the flag and the missing id have to agree.
    second.isManualItem = true;
    second.branchId = QStringLiteral("branch-mansour");
    second.supplierId = QStringLiteral("supplier-2");
    second.supplierName = QStringLiteral("مورد الجملة");
    second.status = ShortageStatus::preparing;
    second.createdAt = localTime(2026, 4, 18, 14, 10);
    second.createdBy = QStringLiteral("manager");

    ShortageEntry third;
    third.id = QStringLiteral("shortage-3");
    third.entryNumber = QStringLiteral("SHR-20260417-0003");
    third.productId = QStringLiteral("prod-6");
    third.itemName = QStringLiteral("مثلجات بطيخ");
    third.quantity = 12;
    third.branchId = QStringLiteral("branch-karada");
    // No supplier id or name is set here, which exercises the texts shown for an entry without
    // one.
    third.status = ShortageStatus::completed;
    third.notes = QStringLiteral("تم تحويل الكمية من المخزن الرئيسي");
    third.createdAt = localTime(2026, 4, 17, 11, 15);
    third.createdBy = QStringLiteral("storekeeper");
    return {first, second, third};
}

}  // namespace dovrel
