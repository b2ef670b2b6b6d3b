/*
 * Keeps stock arithmetic and typed stock figures within 64 bits, by stopping a sum at the bound
 * and by refusing a text with a reason.
 */
#include "features/products/domain/stock_quantity_limit.h"

#include "core/utils/number_text.h"

#include <QRegularExpression>

namespace dovrel {

qint64 stockPlus(qint64 stock, qint64 change) {
    qint64 sum = 0;
    if (!qAddOverflow(stock, change, &sum)) return sum;
    // A sum overflows only when both numbers have the same sign, so the sign of the change alone
    // tells which bound was passed.
    return change < 0 ? kLeastStock : kMostStock;
}

StockQuantityReading readStockQuantity(const QString& text) {
    if (const std::optional<qint64> quantity = parseWholeNumber64(text)) return {quantity, {}};
    // Digits alone that did not read overflow 64 bits.
    static const QRegularExpression digitsOnly(QStringLiteral("^([+-]?)[0-9]+$"));
    // The pattern knows ASCII digits only, hence latinDigits first. A minus followed by twenty
    // nines matches and gets the smallest-figure message; "1.5" does not match and gets the
    // general one.
    const QRegularExpressionMatch match = digitsOnly.match(latinDigits(text).trimmed());
    if (!match.hasMatch()) return {std::nullopt, QStringLiteral("أدخل قيمة صحيحة")};
    if (match.captured(1) == QLatin1String("-")) {
        return {std::nullopt, QStringLiteral("أصغر رصيد يمكن حفظه هو %1").arg(kLeastStock)};
    }
    return {std::nullopt, QStringLiteral("أكبر رصيد يمكن حفظه هو %1").arg(kMostStock)};
}

}  // namespace dovrel
