/*
 * Judges quantity and reason independently, so one call can refuse both.
 */
#include "features/reports/domain/stock_edit_check.h"

#include "features/products/domain/stock_quantity_limit.h"

namespace dovrel {

StockEditCheck checkStockEdit(const QString& quantityText, const QString& reason,
                              bool allowNegative) {
    StockEditCheck check;
    const StockQuantityReading read = readStockQuantity(quantityText);
    const std::optional<qint64> quantity = read.quantity;
    if (!quantity) {
        // The reader explains its own refusal; the text is passed on unchanged.
        check.quantity = read.refusal;
    } else if (*quantity < 0 && !allowNegative) {
        check.quantity = QStringLiteral("البيع بالسالب غير مفعل حاليًا");
    } else {
        // Filled even when the reason below is refused, so ask passed() before using it.
        check.value = quantity;
    }
    if (reason.trimmed().isEmpty()) check.reason = QStringLiteral("الحقل مطلوب");
    return check;
}

}  // namespace dovrel
