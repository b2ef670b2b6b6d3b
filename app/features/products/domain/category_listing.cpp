/*
 * Filters the categories by typed text and words the question asked before one of them is deleted.
 */
#include "features/products/domain/category_listing.h"

#include "core/utils/counted_text.h"
#include "features/products/domain/all_category.h"

namespace dovrel {

QList<ProductCategory> visibleCategories(const QList<ProductCategory>& categories,
                                         const QString& query) {
    const QString q = query.trimmed().toLower();
    QList<ProductCategory> visible;
    for (const ProductCategory& c : categories) {
        if (c.id == allCategoryId) continue;
        // An empty query keeps every category but "all", which was skipped above.
        if (q.isEmpty() || c.nameAr.toLower().contains(q) || c.nameEn.toLower().contains(q) ||
            c.id.toLower().contains(q)) {
            visible.append(c);
        }
    }
    return visible;
}

QString categoryDeleteQuestion(const QString& nameAr, int productCount) {
    if (productCount == 0) return QStringLiteral("هل تريد حذف فئة \"%1\"؟").arg(nameAr);
    // The four Arabic forms are the singular, the dual, the plural and the accusative singular
    // used after 11 to 99.
    const QString moved = countedText(productCount, {QStringLiteral("منتج"), QStringLiteral("منتجين"),
                                                     QStringLiteral("منتجات"), QStringLiteral("منتجًا")});
    // Both values go into one arg() call: chained calls would take a "%2" inside the category's
    // name for the second placeholder.
    return QStringLiteral("سيتم حذف فئة \"%1\" ونقل %2 إلى فئة \"الكل\". هل تريد المتابعة؟")
        .arg(nameAr, moved);
}

}  // namespace dovrel
