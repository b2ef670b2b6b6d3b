/*
 * Turns shortage entries into the cells of a CSV report and names the file after the time it is
 * given. Header and row are separate lists of eight cells matched by position alone, so a column
 * added, dropped or moved in one needs the same change in the other.
 */
#include "features/shortages/domain/shortage_csv.h"

namespace dovrel {

QStringList shortageCsvHeader() {
    return {QStringLiteral("رقم السجل"), QStringLiteral("المادة"), QStringLiteral("الكمية"),
            QStringLiteral("النوع"),     QStringLiteral("الحالة"), QStringLiteral("المورد"),
            QStringLiteral("الفرع"),     QStringLiteral("التاريخ")};
}

QStringList shortageCsvRow(const ShortageEntry& entry, const QString& branchName) {
    return {entry.entryNumber,
            entry.itemName,
            QString::number(entry.quantity),
            entry.isManualItem ? QStringLiteral("مادة يدوية") : QStringLiteral("منتج"),
            shortageStatusLabel(entry.status),
            entry.supplierName.value_or(QString()),
            branchName,
            formatFixed(entry.createdAt, QStringLiteral("yyyy/MM/dd HH:mm"))};
}

QString shortageCsvFileName(TimePoint now) {
    return QStringLiteral("shortages_") + formatFixed(now, QStringLiteral("yyyyMMdd_HHmm")) +
           QStringLiteral(".csv");
}

}  // namespace dovrel
