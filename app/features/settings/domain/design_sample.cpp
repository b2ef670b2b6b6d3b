/*
 * Builds the preview content for the invoice and label designs as a list of typed lines, leaving
 * the drawing to the caller. The design's switches add or drop lines, and the order of the appends
 * is the order on the sample.
 */
#include "features/settings/domain/design_sample.h"

#include <cmath>

namespace dovrel {

QList<SampleLine> DesignSample::invoice(const InvoiceDesignSettings& design,
                                        const QString& header, const QString& footer) {
    using Kind = SampleLine::Kind;
    // Only a truly empty header gets the standard title; one made of spaces is shown as typed,
    // whereas the footer is trimmed first and dropped if nothing remains.
    QList<SampleLine> lines{
        {Kind::heading, header.isEmpty() ? QStringLiteral("فاتورة بيع") : header}};
    if (design.showStoreName) lines.append({Kind::text, QStringLiteral("Dovrel Pos")});
    if (design.showPhone) lines.append({Kind::text, QStringLiteral("07700000000")});
    if (design.showAddress) lines.append({Kind::text, QStringLiteral("بغداد - العراق")});
    lines.append({Kind::divider, {}});
    lines.append({Kind::text, QStringLiteral("Product A x2      25,000")});
    lines.append({Kind::text, QStringLiteral("Product B x1      8,000")});
    lines.append({Kind::divider, {}});
    if (design.showDiscount) lines.append({Kind::text, QStringLiteral("خصم: 2,000")});
    lines.append({Kind::strong, QStringLiteral("الإجمالي: 33,000")});
    const QString note = footer.trimmed();
    if (!note.isEmpty()) lines.append({Kind::note, note});
    return lines;
}

QList<SampleLine> DesignSample::label(const LabelDesignSettings& design) {
    using Kind = SampleLine::Kind;
    // With all three switches off the list is empty; the barcode is not a line and is sized by
    // labelBarcodeHeight.
    QList<SampleLine> lines;
    if (design.showProductName) lines.append({Kind::heading, QStringLiteral("منتج تجريبي")});
    if (design.showCategory) lines.append({Kind::small, QStringLiteral("مشروبات")});
    if (design.showPrice) lines.append({Kind::strong, QStringLiteral("25,000 د.ع")});
    return lines;
}

std::optional<double> DesignSample::labelBarcodeHeight(const LabelDesignSettings& design) {
    if (!design.showBarcode) return std::nullopt;
    const double scale = design.barcodeScale;
    // A scale of 1.5 gives 72; zero, negative, infinite or NaN scales count as 1.0 and give 48.
    return 48 * (std::isfinite(scale) && scale > 0 ? scale : 1.0);
}

}  // namespace dovrel
