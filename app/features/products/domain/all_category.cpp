/*
 * Puts one fixed entry at the head of a category list; an entry that already carries its id is
 * dropped, so it appears exactly once.
 */
#include "features/products/domain/all_category.h"

namespace dovrel {

ProductCategory allCategory() {
    return ProductCategory{allCategoryId, QStringLiteral("الكل"), QStringLiteral("All")};
}

QList<ProductCategory> withAllCategory(const QList<ProductCategory>& categories) {
    QList<ProductCategory> out;
    out.reserve(categories.size() + 1);
    out.append(allCategory());
    for (const ProductCategory& c : categories) {
        if (c.id != allCategoryId) out.append(c);
    }
    return out;
}

}  // namespace dovrel
