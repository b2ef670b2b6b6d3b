/*
 * Prints a receipt or ticket as one roll page as long as its content. `render` gathers the blocks
 * from top to bottom: the heading, info lines, boxed items, totals, closing line and footer. Then
 * it adds up their heights, begins a page of that size and paints them in the same order. Optional
 * parts that are empty add no block, so they leave no gap on the paper.
 */
#include "features/printing/data/thermal_pdf.h"

#include "features/printing/data/logo_image.h"
#include "features/printing/data/pdf_blocks.h"

#include <QList>

#include <cmath>

namespace dovrel {

namespace {

// Thermal heads print black or nothing: no hairlines, no pale greys.
const QColor kInk(0x11, 0x11, 0x11);
const QColor kBoxBorder(0x80, 0x80, 0x80);
constexpr double kDividerWidth = 1;

// Text sizes of the roll body; the 57 mm roll takes smaller ones so that an invoice number
// still fits beside its label.
struct RollSizes {
    // For item names, info lines, totals and the footer.
    double body;
    // For the quantity and price under an item's name.
    double detail;
    // For the closing line under the totals.
    double closing;

    static RollSizes forWidth(double contentWidth) {
        // Compares the width inside the margins, not that of the roll. A roll of 57 mm is about
        // 161.6 points across, so it takes the smaller sizes whatever its margin; 80 mm is about
        // 226.8 and takes the larger ones with margins up to 23 points.
        return contentWidth < 180 ? RollSizes{8.5, 8, 10.5} : RollSizes{10, 9, 12};
    }
};

PdfBlock itemBox(const PdfCanvas& canvas, const ThermalContent::Item& item, const RollSizes& sizes,
                 double left, double width) {
    constexpr double kPadding = 6;
    const double inner = width - 2 * kPadding;
    QList<PdfBlock> parts{PdfBlocks::text(canvas, item.name, {sizes.body, true, kInk},
                                          Qt::AlignRight, left + kPadding, inner),
                          PdfBlocks::space(2),
                          PdfBlocks::text(canvas, item.quantityText, {sizes.detail, false, kInk},
                                          Qt::AlignRight, left + kPadding, inner)};
    // An item without a price text gets a lower box, not a blank line.
    if (!item.priceText.isEmpty()) {
        parts << PdfBlocks::space(1)
              << PdfBlocks::text(canvas, item.priceText, {sizes.detail, false, kInk},
                                 Qt::AlignRight, left + kPadding, inner);
    }
    // The frame is drawn before the parts, so its height has to be added up beforehand from the
    // same parts the lambda walks through.
    double boxHeight = 2 * kPadding;
    for (const PdfBlock& part : parts) boxHeight += part.height;
    // The extra 6 points lie outside the frame and separate one box from the next.
    return {boxHeight + 6, [=](PdfCanvas& c, double top) {
                c.box(QRectF(left, top, width, boxHeight), 6, QColor(), kBoxBorder, 1);
                double y = top + kPadding;
                for (const PdfBlock& part : parts) {
                    part.paint(c, y);
                    y += part.height;
                }
            }};
}

}  // namespace

QByteArray ThermalPdf::render(const ThermalContent& content, double pageWidth, double margin) {
    PdfCanvas canvas;
    const double left = margin;
    const double width = pageWidth - 2 * margin;
    // Chosen once for the whole roll, so items, totals and footer keep matching sizes.
    const RollSizes sizes = RollSizes::forWidth(width);
    const auto centred = [&](const QString& text, const PdfCanvas::TextStyle& style) {
        return PdfBlocks::text(canvas, text, style, Qt::AlignHCenter, left, width);
    };

    QList<PdfBlock> blocks;
    const QImage logo = LogoImage::decode(content.logo);
    // The space goes with the logo; without one the title starts right at the top margin.
    if (!logo.isNull()) blocks << PdfBlocks::image(logo, 44, left, width) << PdfBlocks::space(5);
    blocks << centred(content.title, {16, true, kInk});
    if (!content.storeName.isEmpty()) blocks << centred(content.storeName, {10, false, kInk});
    blocks << PdfBlocks::space(4) << centred(content.documentTitle, {11, true, kInk})
           << PdfBlocks::space(4) << PdfBlocks::divider(left, width, kDividerWidth, kInk);
    for (const InfoLine& line : content.infoLines) {
        blocks << PdfBlocks::infoLine(canvas, line, sizes.body, left, width, 4);
    }
    blocks << PdfBlocks::space(8);
    for (const ThermalContent::Item& item : content.items) {
        blocks << itemBox(canvas, item, sizes, left, width);
    }
    blocks << PdfBlocks::divider(left, width, kDividerWidth, kInk);
    for (const InfoLine& line : content.totals) {
        blocks << PdfBlocks::infoLine(canvas, line, sizes.body, left, width, 4);
    }
    blocks << PdfBlocks::text(canvas, content.closingLine, {sizes.closing, true, kInk},
                              Qt::AlignRight, left, width);
    if (!content.footer.isEmpty()) {
        blocks << PdfBlocks::space(8) << centred(content.footer, {sizes.body, false, kInk});
    }

    // The margin counts twice, above and below. A block painted later but left out of this sum
    // would run past the end of the page.
    double height = 2 * margin;
    for (const PdfBlock& block : blocks) height += block.height;
    // The page can begin only now, when its length is known; until here the canvas has only
    // measured text.
    canvas.beginPage(QSizeF(pageWidth, std::ceil(height)));
    double top = margin;
    for (const PdfBlock& block : blocks) {
        block.paint(canvas, top);
        top += block.height;
    }
    return canvas.finish();
}

}  // namespace dovrel
