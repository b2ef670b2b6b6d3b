#pragma once

#include "core/state/state_controller.h"
#include "features/products/domain/all_category.h"

#include <QString>

namespace dovrel {

// The products screen's category filter; "all" lets every category through. Not stored.
class ProductCategoryFilterNotifier final : public StateController<QString> {
public:
    ProductCategoryFilterNotifier() : StateController(allCategoryId) {}

    void set(const QString& categoryId) { setState(categoryId); }
    QString reset() {
        setState(allCategoryId);
        return state();
    }
};

}  // namespace dovrel
