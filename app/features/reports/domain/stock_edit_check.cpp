#include "features/reports/domain/stock_edit_check.h"

namespace dovrel {

StockEditCheck checkStockEdit(const QString& quantityText, const QString& reason,
                              bool allowNegative) {
    StockEditCheck check;
    bool whole = false;
    const int quantity = quantityText.trimmed().toInt(&whole);
    if (!whole) {
        check.quantity = QStringLiteral("أدخل قيمة صحيحة");
    } else if (quantity < 0 && !allowNegative) {
        check.quantity = QStringLiteral("البيع بالسالب غير مفعل حاليًا");
    } else {
        check.value = quantity;
    }
    if (reason.trimmed().isEmpty()) check.reason = QStringLiteral("الحقل مطلوب");
    return check;
}

}  // namespace dovrel
