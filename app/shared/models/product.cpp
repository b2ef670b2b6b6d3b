/*
 * Implements copying a product with chosen changes and finding the label of its category in a
 * given list.
 */
#include "shared/models/product.h"

#include "core/utils/collection_utils.h"

namespace dovrel {

Product Product::copyWith(const Changes& c) const {
    Product p = *this;
    if (c.id) p.id = *c.id;
    if (c.sku) p.sku = *c.sku;
    if (c.barcode) p.barcode = *c.barcode;
    if (c.nameAr) p.nameAr = *c.nameAr;
    if (c.nameEn) p.nameEn = *c.nameEn;
    if (c.categoryId) p.categoryId = *c.categoryId;
    if (c.unitNameAr) p.unitNameAr = *c.unitNameAr;
    if (c.unitNameEn) p.unitNameEn = *c.unitNameEn;
    if (c.price) p.price = *c.price;
    if (c.cost) p.cost = *c.cost;
    // Tests whether a value was given, not whether it is non-zero, so a stock of 0 is applied.
    if (c.stock) p.stock = *c.stock;
    if (c.isActive) p.isActive = *c.isActive;
    if (c.isNew) p.isNew = *c.isNew;
    return p;
}

QString Product::categoryLabel(const QString& languageCode,
                               const QList<ProductCategory>& categories) const {
    // The product holds only the category's id, so the label depends on the list passed in.
    const auto match = firstWhereOrNull(
        categories, [this](const ProductCategory& c) { return c.id == categoryId; });
    return match ? match->label(languageCode) : QString();
}

}  // namespace dovrel
