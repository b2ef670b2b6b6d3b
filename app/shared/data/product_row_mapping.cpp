/*
 * Maps a product to a database row and back by column name, covering every field of Product.
 * Reading is strict for the identifying texts, prices, stock and the new flag, and tolerant for
 * the minimum stock, image path, notes and active flag. A field added to Product needs a line in
 * both functions, or it is lost on the way through the store.
 */
#include "shared/data/product_row_mapping.h"

namespace dovrel {

// The two stock counts are converted to std::int64_t explicitly because qint64 can be a different
// type of the same width on some platforms; the braces would refuse a narrowing conversion.
DbRow productToRow(const Product& product) {
    return DbRow{
        {QStringLiteral("id"), product.id},
        {QStringLiteral("sku"), product.sku},
        {QStringLiteral("barcode"), product.barcode},
        {QStringLiteral("name_ar"), product.nameAr},
        {QStringLiteral("name_en"), product.nameEn},
        {QStringLiteral("category_id"), product.categoryId},
        {QStringLiteral("unit_name_ar"), product.unitNameAr},
        {QStringLiteral("unit_name_en"), product.unitNameEn},
        {QStringLiteral("price"), product.price},
        {QStringLiteral("cost"), product.cost},
        {QStringLiteral("stock"), std::int64_t{product.stock}},
        {QStringLiteral("min_stock"), std::int64_t{product.minStock}},
        {QStringLiteral("image_path"), sqlOptionalText(product.imagePath)},
        {QStringLiteral("notes"), sqlOptionalText(product.notes)},
        {QStringLiteral("is_active"), sqlFlag(product.isActive)},
        {QStringLiteral("is_new"), sqlFlag(product.isNew)},
    };
}

Product productFromRow(const DbRow& row) {
    Product product;
    product.id = row.requiredText(QStringLiteral("id"));
    product.sku = row.requiredText(QStringLiteral("sku"));
    product.barcode = row.requiredText(QStringLiteral("barcode"));
    product.nameAr = row.requiredText(QStringLiteral("name_ar"));
    product.nameEn = row.requiredText(QStringLiteral("name_en"));
    product.categoryId = row.requiredText(QStringLiteral("category_id"));
    product.unitNameAr = row.requiredText(QStringLiteral("unit_name_ar"));
    product.unitNameEn = row.requiredText(QStringLiteral("unit_name_en"));
    product.price = row.requiredNumber(QStringLiteral("price"));
    product.cost = row.requiredNumber(QStringLiteral("cost"));
    product.stock = row.requiredInt(QStringLiteral("stock"));
    // A row without a minimum gets 5, the same default as Product::minStock; a stored 0 stays 0.
    product.minStock = row.optionalInt(QStringLiteral("min_stock")).value_or(5);
    product.imagePath = row.optionalText(QStringLiteral("image_path"));
    product.notes = row.optionalText(QStringLiteral("notes"));
    product.isActive = row.flagOr(QStringLiteral("is_active"), true);
    // Required, unlike is_active just above, which falls back to true.
    product.isNew = row.requiredFlag(QStringLiteral("is_new"));
    return product;
}

}  // namespace dovrel
