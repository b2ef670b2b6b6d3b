/*
 * Works out where labels go and what text they carry, without drawing anything. Page size,
 * placement and page count branch on the same mode test, and the latter two share sheetGrid, so
 * they agree on how many labels fill a page. Lengths are reckoned in millimetres and turned into
 * points only in the results.
 */
#include "features/barcode_printing/domain/label_sheet_layout.h"

#include "core/utils/money_rounding.h"

#include <algorithm>
#include <cmath>

namespace dovrel::LabelSheetLayout {

namespace {

// Lengths in millimetres are compared with this slack, so that a row that fits exactly is kept.
constexpr double kSlackMm = 1e-9;

int fitting(double areaMm, double labelMm) {
    // A row of n labels has n - 1 gaps, so one gap is added to the area to let each label count
    // with its own. If the gap were 2 mm, labels of 50 mm in 104 mm would give 106 / 52, rounded
    // down to 2.
    const int n = static_cast<int>(std::floor((areaMm + kGapMm + kSlackMm) / (labelMm + kGapMm)));
    // A label larger than the area still gets a place, and the divisions in place() never meet a
    // zero.
    return std::max(1, n);
}

}  // namespace

bool isLabelPrinterMode(const LabelDesignSettings& settings) {
    return settings.columns <= 1 && settings.rows <= 1;
}

QList<BarcodePrintItem> expand(const QList<BarcodePrintItem>& items) {
    QList<BarcodePrintItem> out;
    for (const BarcodePrintItem& item : items) {
        const int copies = std::max(1, item.copies);
        for (int i = 0; i < copies; ++i) out.append(item);
    }
    return out;
}

QString resolveBarcode(const Product& product) {
    const QString barcode = product.barcode.trimmed();
    if (!barcode.isEmpty()) return barcode;
    QString code;
    // Only ASCII letters and digits are kept, so the made-up value can be encoded: the id "ab-12"
    // gives DVRLAB12.
    for (const QChar ch : product.id) {
        const char16_t u = ch.unicode();
        const bool ascii = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                           (u >= u'0' && u <= u'9');
        if (ascii) code.append(ch.toUpper());
    }
    if (code.isEmpty()) code = QStringLiteral("000000");
    return QStringLiteral("DVRL") + code;
}

SheetGrid sheetGrid(const BarcodeLabelTemplate& label, double marginMm) {
    const double width = kA4WidthMm - 2 * marginMm;
    const double height = kA4HeightMm - 2 * marginMm;
    return {fitting(width, label.widthMm), fitting(height, label.heightMm)};
}

QSizeF pageSize(const BarcodeLabelTemplate& label, const LabelDesignSettings& settings) {
    if (isLabelPrinterMode(settings)) return {points(label.widthMm), points(label.heightMm)};
    return {points(kA4WidthMm), points(kA4HeightMm)};
}

Placement place(int index, const BarcodeLabelTemplate& label,
                const LabelDesignSettings& settings) {
    // On a label printer each label is a page of its own.
    if (isLabelPrinterMode(settings)) return {index, QPointF(0, 0)};
    const SheetGrid grid = sheetGrid(label, settings.margin);
    // With 4 labels across and 12 to a page, index 17 is number 5 on page 1: column 1, row 1, all
    // counted from 0.
    const int onPage = index % grid.perPage();
    const int column = onPage % grid.perRow;
    const int row = onPage / grid.perRow;
    const double x = settings.margin + column * (label.widthMm + kGapMm);
    const double y = settings.margin + row * (label.heightMm + kGapMm);
    return {index / grid.perPage(), QPointF(points(x), points(y))};
}

int pageCount(int labels, const BarcodeLabelTemplate& label,
              const LabelDesignSettings& settings) {
    if (labels <= 0) return 0;
    if (isLabelPrinterMode(settings)) return labels;
    const int perPage = sheetGrid(label, settings.margin).perPage();
    // Rounds up, so a part-filled page counts: 25 labels at 12 to a page give 36 / 12 = 3.
    return (labels + perPage - 1) / perPage;
}

LabelTextSizes textSizes(const LabelDesignSettings& settings) {
    const double f = settings.fontScale;
    // The font scale drives the first four sizes; the last follows barcodeScale alone.
    return {7.5 * f, 5.8 * f, 7.0 * f, 5.5 * f, 10.0 * settings.barcodeScale};
}

QString priceText(double price, int decimalDigits) {
    QString text = MoneyRounding::text(price, decimalDigits);
    const bool negative = text.startsWith(QLatin1Char('-'));
    // The sign is set aside while grouping, or -100 would become -,100.
    if (negative) text.remove(0, 1);
    qsizetype whole = text.indexOf(QLatin1Char('.'));
    if (whole < 0) whole = text.size();
    // Working from the right keeps the remaining positions valid: 1234567.5 gets commas at 4 and
    // then 1, giving 1,234,567.5.
    for (qsizetype i = whole - 3; i > 0; i -= 3) text.insert(i, QLatin1Char(','));
    if (negative) text.prepend(QLatin1Char('-'));
    return text + QStringLiteral(" د.ع");
}

}  // namespace dovrel::LabelSheetLayout
