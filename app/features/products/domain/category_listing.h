#pragma once

#include "shared/models/product_category.h"

#include <QList>
#include <QString>

namespace dovrel {

// The categories the categories screen lists: not "all", in catalog order, whose lower-cased
// Arabic name, English name or id holds the trimmed, lower-cased query.
QList<ProductCategory> visibleCategories(const QList<ProductCategory>& categories,
                                         const QString& query);

// The question before a category is deleted; its products move to "all".
QString categoryDeleteQuestion(const QString& nameAr, int productCount);

}  // namespace dovrel
