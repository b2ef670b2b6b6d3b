#pragma once

#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QDialog>

namespace dovrel {

// The read-only sheet of one product as the screen shows it (the branch's stock).
class ProductDetailsDialog final : public QDialog {
public:
    ProductDetailsDialog(const Product& product, const QList<ProductCategory>& categories,
                         const QString& languageCode, QWidget* parent = nullptr);
};

}  // namespace dovrel
