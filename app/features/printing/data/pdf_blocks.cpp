/*
 * Makes the basic blocks that the documents stack. Each function settles widths and height at
 * once, using the canvas it is given only to measure, and returns a lambda that draws later at
 * whatever top it is handed. The lambdas hold copies of their texts, styles and sizes, so the
 * arguments need not live until painting. For the two label and value rows the widths come first,
 * because the wrapped height depends on them.
 */
#include "features/printing/data/pdf_blocks.h"

#include <algorithm>

namespace dovrel {

PdfBlock PdfBlocks::space(double height) {
    return {height, [](PdfCanvas&, double) {}};
}

PdfBlock PdfBlocks::text(const PdfCanvas& canvas, const QString& text,
                         const PdfCanvas::TextStyle& style, Qt::Alignment alignment, double left,
                         double width) {
    // The height is measured with the same style and width the text is drawn with; changing one
    // alone would make the following blocks overlap or drift apart.
    return {canvas.textHeight(text, style, width), [=](PdfCanvas& c, double top) {
                c.text(text, style, QRectF(left, top, width, 0), alignment);
            }};
}

PdfBlock PdfBlocks::divider(double left, double width, double lineWidth, const QColor& color) {
    constexpr double kHeight = 10;
    // The line runs through the middle of the block, which leaves 5 points above and below it.
    return {kHeight, [=](PdfCanvas& c, double top) {
                c.line(QPointF(left, top + kHeight / 2), QPointF(left + width, top + kHeight / 2),
                       color, lineWidth);
            }};
}

PdfBlock PdfBlocks::infoLine(const PdfCanvas& canvas, const InfoLine& line, double size,
                             double left, double width, double below) {
    constexpr double kGap = 10;
    const PdfCanvas::TextStyle labelStyle{size, true};
    const PdfCanvas::TextStyle valueStyle{size, false};
    // Thirds, unless both fit on one line as they are: a narrow roll would otherwise break
    // "الإجمالي الفرعي" or an invoice number that has room beside its label.
    const double labelNeeds = canvas.textWidth(line.label, labelStyle) + 1;
    const double valueNeeds = canvas.textWidth(line.value, valueStyle) + 1;
    // With width 200, a label of 60 and a value of 120 need 190 with the gap, so the label keeps
    // 60 and the value gets 130. A label of 90 beside a value of 150 does not fit: the label is
    // held to 190 / 3, about 63.3, and the value wraps in 126.7.
    const double labelWidth = labelNeeds + kGap + valueNeeds <= width
                                  ? labelNeeds
                                  : std::min(labelNeeds, (width - kGap) / 3);
    const double valueWidth = width - kGap - labelWidth;
    // Either side may wrap, so the taller one decides the row.
    const double height = std::max(canvas.textHeight(line.label, labelStyle, labelWidth),
                                   canvas.textHeight(line.value, valueStyle, valueWidth));
    // `below` counts in the block's height but not in the text rectangles, so it stays as blank
    // space.
    return {height + below, [=](PdfCanvas& c, double top) {
                c.text(line.label, labelStyle,
                       QRectF(left + width - labelWidth, top, labelWidth, height), Qt::AlignRight);
                c.text(line.value, valueStyle, QRectF(left, top, valueWidth, height),
                       Qt::AlignLeft);
            }};
}

PdfBlock PdfBlocks::summaryLine(const PdfCanvas& canvas, const InfoLine& line, double size,
                                double left, double width) {
    constexpr double kBelow = 6;
    const PdfCanvas::TextStyle labelStyle{size, true};
    const PdfCanvas::TextStyle valueStyle{size, false};
    // The value takes what the label leaves, so neither is cut.
    const double labelWidth = std::min(canvas.textWidth(line.label, labelStyle) + 1, width / 2);
    const double valueWidth = width - labelWidth - 8;
    const double height = std::max(canvas.textHeight(line.label, labelStyle, labelWidth),
                                   canvas.textHeight(line.value, valueStyle, valueWidth));
    return {height + kBelow, [=](PdfCanvas& c, double top) {
                c.text(line.label, labelStyle,
                       QRectF(left + width - labelWidth, top, labelWidth, height), Qt::AlignRight);
                c.text(line.value, valueStyle, QRectF(left, top, valueWidth, height),
                       Qt::AlignLeft);
            }};
}

PdfBlock PdfBlocks::image(const QImage& image, double side, double left, double width) {
    // The image gets a square centred in the column: a side of 44 in 200 points starts 78 from the
    // left.
    return {side, [=](PdfCanvas& c, double top) {
                c.image(image, QRectF(left + (width - side) / 2, top, side, side));
            }};
}

}  // namespace dovrel
