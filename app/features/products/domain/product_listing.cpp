/*
 * Turns a branch's products into what the products screen shows: headline figures, counts per
 * category, a column count, short money texts, tile icons and the rows of the details dialog. The
 * functions keep no state between calls and work from their arguments. productDetailLines builds
 * on two others here, taking its amounts from wholeAmountText and its category from
 * categoryLabelOrId.
 */
#include "features/products/domain/product_listing.h"

#include "features/products/domain/all_category.h"

#include <QLocale>

#include <cmath>

namespace dovrel {

// One pass pairs each stored record with the branch's quantity at the same position. The tallies
// are independent: a stopped product at or below its minimum adds to both low and stopped, and its
// stock still adds to the value.
ProductMetrics productMetrics(const BranchProducts& products) {
    ProductMetrics m;
    m.total = static_cast<int>(products.size());
    for (qsizetype i = 0; i < products.size(); ++i) {
        const Product& p = products.stored(i);
        const qint64 stock = products.stockAt(i);
        if (isLowStock(stock, p.minStock)) ++m.low;
        if (!p.isActive) ++m.stopped;
        m.stockValue += p.cost * stock;
    }
    return m;
}

// A missing key starts at 0 through operator[]. The "all" entry is assigned after the loop, so it
// replaces anything tallied under that key, and an empty catalog still returns it with 0.
QHash<QString, int> productCategoryCounts(const BranchProducts& products) {
    QHash<QString, int> counts;
    for (qsizetype i = 0; i < products.size(); ++i) ++counts[products.stored(i).categoryId];
    // Products without a category are counted under "all" only through the total.
    counts[allCategoryId] = static_cast<int>(products.size());
    return counts;
}

int productGridColumns(int width) {
    if (width >= 1720) return 9;
    if (width >= 1500) return 8;
    if (width >= 1280) return 7;
    if (width >= 1040) return 6;
    if (width >= 820) return 5;
    return 4;
}

// The cast gives plain digits: QString::number on the double itself would print 1234567 as
// 1.23457e+06.
QString wholeAmountText(double amount) {
    return QString::number(static_cast<long long>(std::round(amount)));
}

QString compactAmountText(double amount) {
    struct Step {
        double size;
        const char16_t* word;
    };
    // Largest first, because the loop stops at the first size the amount reaches.
    static const Step steps[] = {{1e9, u" مليار"}, {1e6, u" مليون"}, {1e3, u" ألف"}};
    const QLocale c = QLocale::c();
    for (const Step& s : steps) {
        if (std::fabs(amount) >= s.size) {
            // Keeps one decimal: 12540 / 1000 * 10 is 125.4, rounded to 125, then 12.5. The 'g'
            // format drops a zero decimal, so 2000 shows 2 before its word.
            const double shortened = std::round(amount / s.size * 10) / 10;
            return c.toString(shortened, 'g', 12) + QString::fromUtf16(s.word);
        }
    }
    return c.toString(std::round(amount), 'f', 0);
}

QString categoryLabelOrId(const Product& product, const QList<ProductCategory>& categories,
                          const QString& languageCode) {
    for (const ProductCategory& c : categories) {
        if (c.id == product.categoryId) return c.label(languageCode);
    }
    return product.categoryId;
}

QString categoryIconName(const QString& categoryId, int position) {
    const QString id = categoryId.toLower();
    if (id == allCategoryId) return QStringLiteral("grid_view");
    // The first part found wins, so an id holding both "drink" and "kid" gets the drink icon.
    static const std::pair<const char*, const char*> rules[] = {
        {"drink", "local_drink"},  {"snack", "cookie"},     {"ice", "icecream"},
        {"clean", "cleaning_services"}, {"kid", "child_care"}, {"bakery", "bakery_dining"},
    };
    for (const auto& [part, icon] : rules) {
        if (id.contains(QLatin1String(part))) return QLatin1String(icon);
    }
    static const char* general[] = {"inventory_2", "local_offer", "sell",
                                    "shopping_bag", "category", "redeem"};
    // The double remainder keeps the index within 0 to 5 for a negative position too: -1 gives 5,
    // and 8 gives 2.
    return QLatin1String(general[((position % 6) + 6) % 6]);
}

QList<ProductDetailLine> productDetailLines(const Product& product,
                                            const QList<ProductCategory>& categories,
                                            const QString& languageCode) {
    QList<ProductDetailLine> lines{
        {QStringLiteral("الباركود"), product.barcode},
        {QStringLiteral("الفئة"), categoryLabelOrId(product, categories, languageCode)},
        {QStringLiteral("الوحدة"), product.unitNameAr},
        {QStringLiteral("سعر الشراء"), wholeAmountText(product.cost)},
        {QStringLiteral("سعر البيع"), wholeAmountText(product.price)},
        {QStringLiteral("الرصيد الحالي"), QString::number(product.stock)},
        {QStringLiteral("الحد الأدنى"), QString::number(product.minStock)},
        {QStringLiteral("الحالة"),
         product.isActive ? QStringLiteral("مفعّل") : QStringLiteral("موقوف")},
    };
    if (product.notes && !product.notes->isEmpty()) {
        lines.append({QStringLiteral("ملاحظات"), *product.notes});
    }
    return lines;
}

}  // namespace dovrel
