/*
 * Carries a product into the editor's text fields and back. productFormFor() fills the form,
 * validateProductForm() checks the typed text, and productFromForm() reads it with the same number
 * parsers. Validation has to come first: in productFromForm() a number that does not parse
 * silently becomes 0.
 */
#include "features/products/domain/product_form.h"

#include "core/utils/number_text.h"
#include "features/products/domain/all_category.h"

namespace dovrel {

namespace {

const QString kRequired = QStringLiteral("الحقل مطلوب");
const QString kBadValue = QStringLiteral("أدخل قيمة صحيحة");
const QString kDefaultUnitAr = QStringLiteral("حبة");
const QString kDefaultUnitEn = QStringLiteral("Piece");

// Dropping 6 digits from 1234567890123 gives "7890123", dropping 4 gives "567890123". A number
// with no more digits than that gives an empty string.
QString withoutLeading(std::int64_t millis, int digits) {
    return QString::number(millis).mid(digits);
}

}  // namespace

ProductForm productFormFor(const std::optional<Product>& product,
                           const QList<ProductCategory>& offered, int currencyDecimals) {
    ProductForm form;
    if (!product) {
        form.quantity = QStringLiteral("0");
        form.unit = kDefaultUnitAr;
        form.minStock = QStringLiteral("5");
        // With no category offered the field stays unset, and productFromForm() then files the
        // product under allCategoryId.
        if (!offered.isEmpty()) form.categoryId = offered.first().id;
        return form;
    }
    form.name = product->nameAr;
    form.barcode = product->barcode;
    form.purchasePrice = amountFieldText(product->cost, currencyDecimals);
    form.salePrice = amountFieldText(product->price, currencyDecimals);
    form.quantity = QString::number(product->stock);
    form.unit = product->unitNameAr;
    form.minStock = QString::number(product->minStock);
    form.notes = product->notes.value_or(QString());
    form.categoryId = product->categoryId;
    form.imagePath = product->imagePath;
    form.isActive = product->isActive;
    return form;
}

// Unit, notes and category are not checked, because productFromForm() has a fallback for each when
// it is blank or unset.
ProductFormErrors validateProductForm(const ProductForm& form) {
    ProductFormErrors errors;
    if (form.name.trimmed().isEmpty()) errors.name = kRequired;
    if (form.barcode.trimmed().isEmpty()) errors.barcode = kRequired;
    if (!parseWholeNumber64(form.quantity)) errors.quantity = QStringLiteral("أدخل كمية صحيحة");
    if (!parseFiniteNumber(form.purchasePrice)) errors.purchasePrice = kBadValue;
    if (!parseFiniteNumber(form.salePrice)) errors.salePrice = kBadValue;
    if (!parseWholeNumber64(form.minStock)) errors.minStock = kBadValue;
    return errors;
}

Product productFromForm(const ProductForm& form, const std::optional<Product>& edited,
                        const QString& newId, std::int64_t nowMillis) {
    Product p;
    p.id = edited ? edited->id : newId;
    // The "+" binds tighter than "?:", so the prefix goes only before a new product's digits and
    // an edited SKU is kept as it is.
    p.sku = edited ? edited->sku : QStringLiteral("SKU-") + withoutLeading(nowMillis, 6);
    // Scanned and looked up in Latin digits.
    p.barcode = latinDigits(form.barcode).trimmed();
    p.nameAr = form.name.trimmed();
    // The form has a single name field, so it fills both names, on an edit too.
    p.nameEn = p.nameAr;
    p.categoryId = form.categoryId.value_or(allCategoryId);
    const QString unit = form.unit.trimmed();
    // A blank unit takes the default of each language; a typed one is used for both.
    p.unitNameAr = unit.isEmpty() ? kDefaultUnitAr : unit;
    p.unitNameEn = unit.isEmpty() ? kDefaultUnitEn : unit;
    p.price = parseFiniteNumber(form.salePrice).value_or(0);
    p.cost = parseFiniteNumber(form.purchasePrice).value_or(0);
    p.stock = parseWholeNumber64(form.quantity).value_or(0);
    p.minStock = parseWholeNumber64(form.minStock).value_or(0);
    p.imagePath = form.imagePath;
    const QString notes = form.notes.trimmed();
    // Blank notes leave the field unset instead of storing an empty text; productFormFor() shows
    // both as empty.
    if (!notes.isEmpty()) p.notes = notes;
    p.isActive = form.isActive;
    p.isNew = edited ? edited->isNew : false;
    return p;
}

QString generatedBarcode(std::int64_t nowMillis) { return withoutLeading(nowMillis, 4); }

}  // namespace dovrel
