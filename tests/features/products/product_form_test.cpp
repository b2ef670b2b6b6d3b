/*
 * The product form's round trip is tested here: productFormFor turns a stored product, or the
 * defaults, into editable texts, validateProductForm checks those texts, and productFromForm turns
 * them back into a Product. The two helpers supply the offered categories and a form that passes
 * validation, and the tests then alter the fields they are about. The clock and the id for a new
 * product are passed in as plain arguments, so the generated values can be compared exactly.
 */
#include "features/products/domain/product_form.h"

#include "features/products/catalog_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

QList<ProductCategory> offered() {
    return {ProductCategory{u"food"_s, u"مواد غذائية"_s, u"Groceries"_s},
            ProductCategory{u"drinks"_s, u"مشروبات"_s, u"Drinks"_s}};
}

// Name and barcode carry spaces at both ends, so a product built from this form also shows the
// trimming: "  شاي أخضر " has to be stored as "شاي أخضر".
ProductForm validForm() {
    ProductForm form = productFormFor(std::nullopt, offered(), 0);
    form.name = u"  شاي أخضر "_s;
    form.barcode = u" 777 "_s;
    form.purchasePrice = u"900"_s;
    form.salePrice = u"1250"_s;
    return form;
}

TEST(ProductForm, NewProductStartsFromTheDefaults) {
    const ProductForm form = productFormFor(std::nullopt, offered(), 0);
    EXPECT_EQ(form.quantity, u"0"_s);
    EXPECT_EQ(form.unit, u"حبة"_s);
    EXPECT_EQ(form.minStock, u"5"_s);
    EXPECT_EQ(form.categoryId, u"food"_s);
    EXPECT_TRUE(form.isActive);
    EXPECT_EQ(form.imagePath, std::nullopt);
    // The preselected category comes from the offered list, so an empty list leaves the choice
    // empty instead of naming a category that is not on offer.
    EXPECT_EQ(productFormFor(std::nullopt, {}, 0).categoryId, std::nullopt);
}

TEST(ProductForm, EditedProductShowsWhatIsStoredAndSavesItUnchanged) {
    Product p = item(u"9"_s, u"قهوة"_s, -4);
    p.price = 1250.5;
    p.cost = 1000.25;
    p.minStock = 3;
    p.notes = u"رف 2"_s;
    p.imagePath = u"/data/p.png"_s;
    p.isActive = false;
    p.isNew = true;
    // At the currency's digits: an untouched save keeps the amounts.
    const ProductForm usd = productFormFor(p, offered(), 2);
    // Two digits are enough to hold 1250.5 as "1250.50", which reads back as the same number. With
    // no digits the text would be "1251" and the half would be lost on saving.
    EXPECT_EQ(usd.salePrice, u"1250.50"_s);
    EXPECT_EQ(usd.purchasePrice, u"1000.25"_s);
    EXPECT_EQ(usd.quantity, u"-4"_s);
    EXPECT_EQ(usd.notes, u"رف 2"_s);
    EXPECT_EQ(productFromForm(usd, p, u"unused"_s, 0).price, 1250.5);
    // Whole-number currency: halves away from zero.
    EXPECT_EQ(productFormFor(p, offered(), 0).salePrice, u"1251"_s);

    // These are set after usd was filled, so "Coffee" and "Piece" exist in p alone. The save must
    // replace both with the form's Arabic texts rather than carry them over from p.
    p.nameEn = u"Coffee"_s;
    p.unitNameEn = u"Piece"_s;
    // A product is given, so the id and the clock passed here go unused: id and sku stay those of
    // p, and isNew is kept too.
    const Product saved = productFromForm(usd, p, u"unused"_s, 1'765'432'109'876);
    EXPECT_EQ(saved.id, p.id);
    EXPECT_EQ(saved.sku, p.sku);
    EXPECT_TRUE(saved.isNew);
    EXPECT_FALSE(saved.isActive);
    EXPECT_EQ(saved.nameEn, u"قهوة"_s);    // both names from the one field
    EXPECT_EQ(saved.unitNameEn, u"قطعة"_s);  // both units from the unit text
    EXPECT_EQ(saved.imagePath, p.imagePath);
}

TEST(ProductForm, ChecksEveryFieldAtOnce) {
    // field selects the error to compare and member selects the text to replace, so both must name
    // the same field in a row.
    struct Case {
        const char16_t* field;
        QString ProductForm::* member;
        const char16_t* typed;
        const char16_t* message;  // none: accepted
    };
    const Case cases[] = {
        {u"name", &ProductForm::name, u"   ", u"الحقل مطلوب"},
        {u"barcode", &ProductForm::barcode, u"", u"الحقل مطلوب"},
        {u"quantity", &ProductForm::quantity, u"12.5", u"أدخل كمية صحيحة"},
        {u"quantity", &ProductForm::quantity, u" -7 ", nullptr},
        {u"quantity", &ProductForm::quantity, u"١٢", nullptr},  // Arabic-Indic digits
        {u"salePrice", &ProductForm::salePrice, u"abc", u"أدخل قيمة صحيحة"},
        {u"salePrice", &ProductForm::salePrice, u"NaN", u"أدخل قيمة صحيحة"},
        {u"salePrice", &ProductForm::salePrice, u"1e999", u"أدخل قيمة صحيحة"},
        {u"salePrice", &ProductForm::salePrice, u"-250", nullptr},  // no range is checked
        {u"purchasePrice", &ProductForm::purchasePrice, u"Infinity", u"أدخل قيمة صحيحة"},
        {u"minStock", &ProductForm::minStock, u"2.5", u"أدخل قيمة صحيحة"},
        {u"minStock", &ProductForm::minStock, u"-1", nullptr},
    };
    for (const Case& c : cases) {
        ProductForm form = validForm();
        // One text is replaced in an otherwise valid form, so any error found comes from that
        // text.
        form.*c.member = QString::fromUtf16(c.typed);
        const ProductFormErrors errors = validateProductForm(form);
        const QString field = QString::fromUtf16(c.field);
        // A field name not listed here falls through to errors.minStock. A case for a further
        // field needs its own branch, or it would be compared with the wrong error.
        const std::optional<QString> got = field == u"name"_s            ? errors.name
                                           : field == u"barcode"_s       ? errors.barcode
                                           : field == u"quantity"_s      ? errors.quantity
                                           : field == u"salePrice"_s     ? errors.salePrice
                                           : field == u"purchasePrice"_s ? errors.purchasePrice
                                                                         : errors.minStock;
        const auto expected =
            c.message ? std::optional(QString::fromUtf16(c.message)) : std::nullopt;
        EXPECT_EQ(got, expected) << field.toStdString() << " " << QString::fromUtf16(c.typed).toStdString();
        // For an accepted text this also rules out an error on any of the other fields.
        EXPECT_EQ(errors.any(), c.message != nullptr);
    }
    // A form with nothing filled in must report all six errors together, so validation may not
    // stop at the first one it finds.
    ProductForm blank;
    const ProductFormErrors all = validateProductForm(blank);
    EXPECT_TRUE(all.name && all.barcode && all.quantity && all.purchasePrice && all.salePrice &&
                all.minStock);
}

TEST(ProductForm, NewProductIsBuiltFromTheForm) {
    // The blank unit and notes go different ways: the unit falls back to the default, while the
    // notes become none instead of a text of spaces.
    ProductForm form = validForm();
    form.unit = u"  "_s;
    form.notes = u"  "_s;
    form.quantity = u"٣٠"_s;
    form.barcode = u" ٦٢٠٠١ "_s;
    // With no category chosen the product is filed under "all".
    form.categoryId.reset();
    const Product p = productFromForm(form, std::nullopt, u"product-16"_s, 1'765'432'109'876);
    EXPECT_EQ(p.id, u"product-16"_s);
    EXPECT_EQ(p.sku, u"SKU-2109876"_s);  // the clock without its first six digits
    EXPECT_EQ(p.nameAr, u"شاي أخضر"_s);
    EXPECT_EQ(p.nameEn, u"شاي أخضر"_s);
    EXPECT_EQ(p.barcode, u"62001"_s);  // stored in Latin digits, as scanners look it up
    // The default unit has an English name of its own, "Piece". A unit kept from an edited product
    // is copied into both names instead.
    EXPECT_EQ(p.unitNameAr, u"حبة"_s);
    EXPECT_EQ(p.unitNameEn, u"Piece"_s);
    EXPECT_EQ(p.categoryId, u"all"_s);
    EXPECT_EQ(p.stock, 30);
    EXPECT_EQ(p.price, 1250);
    EXPECT_EQ(p.cost, 900);
    EXPECT_EQ(p.minStock, 5);
    EXPECT_EQ(p.notes, std::nullopt);
    EXPECT_FALSE(p.isNew);
    // The generated barcode is the last nine digits of the clock: 1765432109876 gives 432109876.
    EXPECT_EQ(generatedBarcode(1'765'432'109'876), u"432109876"_s);
}

}  // namespace
}  // namespace dovrel::test
