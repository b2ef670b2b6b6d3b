/*
 * Maps a product category to a three-column row and back, with every column required on reading.
 */
#include "shared/data/product_category_row_mapping.h"

namespace dovrel {

DbRow productCategoryToRow(const ProductCategory& category) {
    return DbRow{
        {QStringLiteral("id"), category.id},
        {QStringLiteral("name_ar"), category.nameAr},
        {QStringLiteral("name_en"), category.nameEn},
    };
}

ProductCategory productCategoryFromRow(const DbRow& row) {
    // Filled by position, so this order must follow the field order of ProductCategory.
    return ProductCategory{
        row.requiredText(QStringLiteral("id")),
        row.requiredText(QStringLiteral("name_ar")),
        row.requiredText(QStringLiteral("name_en")),
    };
}

}  // namespace dovrel
