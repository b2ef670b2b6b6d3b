#pragma once

#include <QString>

namespace dovrel {

// One product line that a sale, purchase or transfer moved, or one manual adjustment. The id
// names its kind and source document.
struct StockMovement {
    QString id;
    QString productId;
    QString branchId;

    friend bool operator==(const StockMovement&, const StockMovement&) = default;
};

}  // namespace dovrel
