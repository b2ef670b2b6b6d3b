#pragma once

#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

// The product editor's fields as typed.
struct ProductForm {
    QString name;
    QString barcode;
    QString purchasePrice;
    QString salePrice;
    QString quantity;
    QString unit;
    QString minStock;
    QString notes;
    std::optional<QString> categoryId;
    std::optional<QString> imagePath;
    bool isActive = true;
};

// The message under each field that failed; none where it passed.
struct ProductFormErrors {
    std::optional<QString> name;
    std::optional<QString> barcode;
    std::optional<QString> quantity;
    std::optional<QString> purchasePrice;
    std::optional<QString> salePrice;
    std::optional<QString> minStock;

    bool any() const {
        return name || barcode || quantity || purchasePrice || salePrice || minStock;
    }
};

// The editor's first values: the product's, or a new product's defaults with the first offered
// category. Prices show at the store currency's decimal digits, so an untouched save keeps them.
ProductForm productFormFor(const std::optional<Product>& product,
                           const QList<ProductCategory>& offered, int currencyDecimals);

// Every field at once. Numbers must be finite, in any digits; no range is checked.
ProductFormErrors validateProductForm(const ProductForm& form);

// The product a valid form stands for. A new product takes `newId` and an SKU from the clock;
// an edited one keeps its id, SKU and new mark.
Product productFromForm(const ProductForm& form, const std::optional<Product>& edited,
                        const QString& newId, std::int64_t nowMillis);

// The clock's milliseconds without their first four digits.
QString generatedBarcode(std::int64_t nowMillis);

}  // namespace dovrel
