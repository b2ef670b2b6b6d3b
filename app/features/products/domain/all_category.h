#pragma once

#include "shared/models/product_category.h"

#include <QList>
#include <QString>

namespace dovrel {

// "all" stands for no category: the first entry of every category list, never edited, deleted
// or stored.
inline const QString allCategoryId = QStringLiteral("all");

ProductCategory allCategory();

// The "all" entry followed by every given category that is not "all", in their order.
QList<ProductCategory> withAllCategory(const QList<ProductCategory>& categories);

}  // namespace dovrel
