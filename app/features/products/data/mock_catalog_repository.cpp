/*
 * Builds the demo catalog in memory from constants, with no database behind it. products() turns
 * each seed row into a full Product and derives its id, codes and unit from the row's position,
 * while categories() returns a fixed list whose ids the seed rows refer to. Nothing is kept
 * between calls: each call makes new lists, so a change a caller makes to its list does not show
 * in the next one.
 */
#include "features/products/data/mock_catalog_repository.h"

#include "features/products/domain/all_category.h"

namespace dovrel {

namespace {

struct SeedRow {
    const char16_t* nameAr;
    const char* nameEn;
    const char* categoryId;
    double price;
    double cost;
    int stock;
    bool isNew;
};

// The order matters: a row put in the middle renumbers the ids, skus and barcodes after it and can
// shift their units. Each categoryId has to be one of the ids in categories(); nothing here checks
// it.
const SeedRow seedRows[] = {
    {u"أرز بسمتي كيلو", "Basmati Rice Kilo", "food", 5500, 4600, 18, true},
    {u"كوب مثلجات بطيخ", "Watermelon Ice Cup", "ice_cream", 250, 180, 45, true},
    {u"كوب مثلجات كرز", "Cherry Ice Cup", "ice_cream", 250, 180, 41, true},
    {u"كوب مثلجات علكة", "Bubblegum Ice Cup", "ice_cream", 250, 180, 27, true},
    {u"كوب مثلجات شوكولاتة", "Chocolate Ice Cup", "ice_cream", 500, 350, 32, true},
    {u"كوب كوكيز", "Cookie Cup", "snacks", 500, 360, 24, false},
    {u"عصير مانجو", "Mango Juice", "drinks", 500, 340, 60, false},
    {u"عصير فراولة", "Strawberry Juice", "drinks", 500, 340, 57, false},
    {u"ساندويج كوكيز", "Cookie Sandwich", "snacks", 500, 300, 22, false},
    {u"بسكويت دايت", "Diet Biscuit", "snacks", 1000, 720, 16, false},
    {u"بسكويت لوز", "Almond Biscuit", "snacks", 1000, 720, 13, false},
    {u"بسكويت دايجستف", "Digestive Biscuit", "snacks", 1500, 1150, 19, false},
    {u"كعك القمح", "Wheat Cake", "bakery", 1500, 1100, 11, false},
    {u"قدح فيلم", "Movie Cup", "kids", 1500, 1200, 7, false},
    {u"منظف مطبخ سريع", "Kitchen Cleaner", "cleaning", 3500, 2800, 9, false},
};

}  // namespace

QList<ProductCategory> MockCatalogRepository::categories() const {
    return {
        allCategory(),
        {QStringLiteral("food"), QStringLiteral("مواد غذائية"), QStringLiteral("Groceries")},
        {QStringLiteral("snacks"), QStringLiteral("طليات"), QStringLiteral("Snacks")},
        {QStringLiteral("drinks"), QStringLiteral("مشروبات"), QStringLiteral("Drinks")},
        {QStringLiteral("ice_cream"), QStringLiteral("مثلجات"), QStringLiteral("Ice Cream")},
        {QStringLiteral("cleaning"), QStringLiteral("منظفات"), QStringLiteral("Cleaning")},
        {QStringLiteral("kids"), QStringLiteral("أطفال"), QStringLiteral("Kids")},
        {QStringLiteral("bakery"), QStringLiteral("مخبوزات"), QStringLiteral("Bakery")},
    };
}

QList<Product> MockCatalogRepository::products() const {
    QList<Product> products;
    int n = 0;
    for (const SeedRow& row : seedRows) {
        ++n;
        Product p;
        p.id = QString::number(n);
        // Zeros pad the number to a least width: row 7 gets SKU-0007 and the barcode 100007.
        p.sku = QStringLiteral("SKU-%1").arg(n, 4, 10, QLatin1Char('0'));
        p.barcode = QStringLiteral("1000%1").arg(n, 2, 10, QLatin1Char('0'));
        p.nameAr = QString::fromUtf16(row.nameAr);
        // Read as Latin-1, one byte to a character, so the English names and category ids have to
        // stay within ASCII in a UTF-8 source.
        p.nameEn = QString::fromLatin1(row.nameEn);
        p.categoryId = QString::fromLatin1(row.categoryId);
        // The unit goes by position, not by product: rows 1 to 8 are boxes, 9 to 14 pieces, and
        // row 15, like anything appended after it, a bottle.
        if (n <= 8) {
            p.unitNameAr = QStringLiteral("علبة");
            p.unitNameEn = QStringLiteral("Box");
        } else if (n <= 14) {
            p.unitNameAr = QStringLiteral("قطعة");
            p.unitNameEn = QStringLiteral("Piece");
        } else {
            p.unitNameAr = QStringLiteral("عبوة");
            p.unitNameEn = QStringLiteral("Bottle");
        }
        p.price = row.price;
        p.cost = row.cost;
        p.stock = row.stock;
        p.minStock = 5;
        p.isActive = true;
        p.isNew = row.isNew;
        products.append(p);
    }
    return products;
}

}  // namespace dovrel
