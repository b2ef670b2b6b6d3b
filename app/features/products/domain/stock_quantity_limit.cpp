#include "features/products/domain/stock_quantity_limit.h"

namespace dovrel {

std::optional<QString> stockQuantityRefusal(qint64 quantity) {
    if (quantity > kMostStock) {
        return QStringLiteral("أكبر رصيد يمكن حفظه هو %1").arg(kMostStock);
    }
    if (quantity < kLeastStock) {
        return QStringLiteral("أصغر رصيد يمكن حفظه هو %1").arg(kLeastStock);
    }
    return std::nullopt;
}

}  // namespace dovrel
