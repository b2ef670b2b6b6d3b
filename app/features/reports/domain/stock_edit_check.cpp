#include "features/reports/domain/stock_edit_check.h"

#include "core/utils/number_text.h"

namespace dovrel {

StockEditCheck checkStockEdit(const QString& quantityText, const QString& reason,
                              bool allowNegative) {
    StockEditCheck check;
    const std::optional<int> quantity = parseWholeNumber(quantityText);
    if (!quantity) {
        check.quantity = QStringLiteral("أدخل قيمة صحيحة");
    } else if (*quantity < 0 && !allowNegative) {
        check.quantity = QStringLiteral("البيع بالسالب غير مفعل حاليًا");
    } else {
        check.value = quantity;
    }
    if (reason.trimmed().isEmpty()) check.reason = QStringLiteral("الحقل مطلوب");
    return check;
}

}  // namespace dovrel
