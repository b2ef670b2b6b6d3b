/*
 * Holds the fixed table that the mapping code walks to match headers and to find required fields
 * left unlinked. Each fallback column equals the field's position in the table, so a sheet laid
 * out in this order is mapped even when none of its headers is recognised.
 */
#include "features/excel_import/domain/excel_import_field_config.h"

namespace dovrel {

const QList<ExcelImportFieldConfig>& ExcelImportFieldConfig::all() {
    using namespace ImportFieldKeys;
    // Built once, on the first call, and shared by later ones. Aliases need no variants for case,
    // underscores or hyphens, because findHeaderIndex normalizes both sides.
    static const QList<ExcelImportFieldConfig> fields{
        {name, QStringLiteral("اسم المنتج"),
         {QStringLiteral("name"), QStringLiteral("اسم"), QStringLiteral("اسم المنتج")}, 0, true},
        {category, QStringLiteral("التصنيف"),
         {QStringLiteral("category"), QStringLiteral("الفئة"), QStringLiteral("التصنيف")}, 1, true},
        {purchasePrice, QStringLiteral("سعر الشراء"),
         {QStringLiteral("purchase price"), QStringLiteral("cost"), QStringLiteral("سعر الشراء")}, 2,
         false},
        {salePrice, QStringLiteral("سعر البيع"),
         {QStringLiteral("sale price"), QStringLiteral("price"), QStringLiteral("سعر البيع"),
          QStringLiteral("السعر")},
         3, true},
        {barcode, QStringLiteral("الباركود"),
         {QStringLiteral("barcode"), QStringLiteral("باركود"), QStringLiteral("الباركود")}, 4, true},
        {unit, QStringLiteral("الوحدة"), {QStringLiteral("unit"), QStringLiteral("الوحدة")}, 5, false},
        {quantity, QStringLiteral("الكمية"),
         {QStringLiteral("quantity"), QStringLiteral("qty"), QStringLiteral("الكمية"),
          QStringLiteral("المخزون")},
         6, false},
        {active, QStringLiteral("فعال للبيع"),
         {QStringLiteral("active"), QStringLiteral("active for sale"), QStringLiteral("فعال للبيع")},
         7, false},
    };
    return fields;
}

}  // namespace dovrel
