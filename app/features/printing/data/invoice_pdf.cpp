/*
 * Builds the sales invoice as a stack of blocks: a header band with title, tags and logo, two
 * panels side by side, the lines table and an optional footer. The helpers measure first and
 * return a block whose height is final, and `render` then places it at the cursor `y`, starting a
 * page when it does not fit. The table does its own page breaks and hands back the cursor, from
 * which the footer goes on. Boxes are sized with `sum` and filled with `paintColumn`, which must
 * agree on the heights.
 */
#include "features/printing/data/invoice_pdf.h"

#include "features/printing/data/invoice_lines_table.h"
#include "features/printing/data/invoice_palette.h"
#include "features/printing/data/logo_image.h"
#include "features/printing/data/pdf_blocks.h"
#include "features/printing/domain/sales_page_formats.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace dovrel {

namespace {

constexpr double kMargin = SalesPageFormats::invoiceMargin;

// Keeps a value's own direction inside a right-to-left tag: "INV-20260419-0001" stays whole.
QString isolated(const QString& value) { return QChar(0x2068) + value + QChar(0x2069); }

// Adds up the same heights by which `paintColumn` advances; a gap added in one alone would push
// content out of its box.
double sum(const QList<PdfBlock>& blocks) {
    double total = 0;
    for (const PdfBlock& block : blocks) total += block.height;
    return total;
}

void paintColumn(PdfCanvas& canvas, const QList<PdfBlock>& blocks, double top) {
    for (const PdfBlock& block : blocks) {
        block.paint(canvas, top);
        top += block.height;
    }
}

// The tags flow from the start (right) edge and wrap onto new runs.
PdfBlock tagRuns(const PdfCanvas& canvas, const QList<InfoLine>& tags, double left, double width) {
    constexpr double kPadX = 8, kPadY = 5, kSpacing = 6;
    const PdfCanvas::TextStyle style{9.5, false, InvoicePalette::ink()};
    // A tag's place in the block: x is final, while y counts from the block's top and is shifted
    // when painted.
    struct Placed {
        QString text;
        QRectF rect;
    };
    QList<Placed> placed;
    double right = left + width, top = 0, runHeight = 0;
    for (const InfoLine& tag : tags) {
        const QString text = tag.label + QStringLiteral(": ") + isolated(tag.value);
        // The extra point keeps rounding from wrapping a text that just fits: 60 points of text
        // make a tag of 60 + 1 + 16 = 77. A tag wider than the column is held to its width and
        // wraps inside.
        const double tagWidth = std::min(canvas.textWidth(text, style) + 1 + 2 * kPadX, width);
        const double tagHeight = canvas.textHeight(text, style, tagWidth - 2 * kPadX) + 2 * kPadY;
        // The second condition keeps the first tag of a run where it is, so a full-width tag does
        // not leave an empty run above. With width 200 and tags of 77, the right edge goes 200,
        // 117, 34; the third tag would start at -43 and so opens a new run at 200.
        if (right - tagWidth < left - 0.01 && right < left + width) {
            top += runHeight + kSpacing;
            right = left + width;
            runHeight = 0;
        }
        placed << Placed{text, QRectF(right - tagWidth, top, tagWidth, tagHeight)};
        right -= tagWidth + kSpacing;
        // The tallest tag sets the height of the run, so the next run clears tags that wrapped
        // onto several lines.
        runHeight = std::max(runHeight, tagHeight);
    }
    // Without tags both terms are zero and the block takes no room.
    return {top + runHeight, [=](PdfCanvas& c, double at) {
                for (const Placed& tag : placed) {
                    const QRectF r = tag.rect.translated(0, at);
                    c.box(r, 10, InvoicePalette::white(), InvoicePalette::tagBorder(), 1);
                    c.text(tag.text, style, r.adjusted(kPadX, kPadY, -kPadX, -kPadY),
                           Qt::AlignHCenter);
                }
            }};
}

PdfBlock headerBand(const PdfCanvas& canvas, const InvoiceContent& content, const QImage& logo,
                    double left, double width) {
    constexpr double kPadding = 18, kLogoBox = 68, kLogoPadding = 8, kLogoGap = 16;
    // A zero, negative, infinite or NaN scale falls back to 1, because it multiplies the text
    // sizes that the layout is measured with.
    const double scale =
        std::isfinite(content.fontScale) && content.fontScale > 0 ? content.fontScale : 1.0;
    // The logo takes 68 + 16 = 84 points from the right of the text column; without a logo the
    // text has that room too.
    const double columnWidth = width - 2 * kPadding - (logo.isNull() ? 0 : kLogoBox + kLogoGap);
    const double columnLeft = left + kPadding;
    const QList<PdfBlock> column{
        PdfBlocks::text(canvas, content.title, {20 * scale, true, InvoicePalette::ink()},
                        Qt::AlignRight, columnLeft, columnWidth),
        PdfBlocks::space(4),
        PdfBlocks::text(canvas, content.subtitle, {12 * scale, false, InvoicePalette::slate()},
                        Qt::AlignRight, columnLeft, columnWidth),
        PdfBlocks::space(10), tagRuns(canvas, content.tags, columnLeft, columnWidth)};
    // A short text column must not make the band lower than the logo: with one, the band is at
    // least 68 + 2 * 18 = 104 points high.
    const double inner = std::max(sum(column), logo.isNull() ? 0.0 : kLogoBox);
    return {inner + 2 * kPadding, [=](PdfCanvas& c, double top) {
                c.box(QRectF(left, top, width, inner + 2 * kPadding), 18, InvoicePalette::band(),
                      QColor(), 0);
                if (!logo.isNull()) {
                    const QRectF box(left + width - kPadding - kLogoBox, top + kPadding, kLogoBox,
                                     kLogoBox);
                    c.box(box, 12, InvoicePalette::white(), QColor(), 0);
                    // The picture gets the inner 52 points of the 68 point box.
                    c.image(logo,
                            box.adjusted(kLogoPadding, kLogoPadding, -kLogoPadding, -kLogoPadding));
                }
                paintColumn(c, column, top + kPadding);
            }};
}

PdfBlock panels(const PdfCanvas& canvas, const InvoiceContent& content, double left, double width) {
    constexpr double kGap = 14, kPadding = 14;
    // The gap comes off before the split into three and two fifths: of 500 points, 486 are shared
    // as 291.6 for the details and 194.4 for the summary.
    const double detailsWidth = (width - kGap) * 3 / 5;
    const double summaryWidth = width - kGap - detailsWidth;
    // The details stand at the right, where reading starts, and the summary takes the left.
    const double detailsLeft = left + width - detailsWidth;
    const PdfCanvas::TextStyle titleStyle{12, true, InvoicePalette::ink()};

    QList<PdfBlock> details{
        PdfBlocks::text(canvas, content.detailsTitle, titleStyle, Qt::AlignRight,
                        detailsLeft + kPadding, detailsWidth - 2 * kPadding),
        PdfBlocks::space(10)};
    for (const InfoLine& line : content.details) {
        details << PdfBlocks::infoLine(canvas, line, 10, detailsLeft + kPadding,
                                       detailsWidth - 2 * kPadding, 4);
    }
    const double summaryInner = summaryWidth - 2 * kPadding;
    QList<PdfBlock> summary{PdfBlocks::text(canvas, content.summaryTitle, titleStyle,
                                            Qt::AlignRight, left + kPadding, summaryInner),
                            PdfBlocks::space(10)};
    for (const InfoLine& line : content.summary) {
        summary << PdfBlocks::summaryLine(canvas, line, 10.5, left + kPadding, summaryInner);
    }
    // Added after the loop, so the divider and the grand total are there even when there are no
    // summary lines.
    summary << PdfBlocks::divider(left + kPadding, summaryInner, 1, InvoicePalette::border())
            << PdfBlocks::text(canvas, content.grandTotal, {13, true, InvoicePalette::ink()},
                               Qt::AlignRight, left + kPadding, summaryInner);

    // Both panels take the height of the longer column, so their lower edges line up.
    const double height = std::max(sum(details), sum(summary)) + 2 * kPadding;
    return {height, [=](PdfCanvas& c, double top) {
                c.box(QRectF(detailsLeft, top, detailsWidth, height), 16, InvoicePalette::white(),
                      InvoicePalette::border(), 1);
                c.box(QRectF(left, top, summaryWidth, height), 16, InvoicePalette::panel(),
                      InvoicePalette::border(), 1);
                paintColumn(c, details, top + kPadding);
                paintColumn(c, summary, top + kPadding);
            }};
}

}  // namespace

QByteArray InvoicePdf::render(const InvoiceContent& content) {
    PdfCanvas canvas;
    const QSizeF page = SalesPageFormats::a4();
    const double left = kMargin;
    const double width = page.width() - 2 * kMargin;
    const double bottom = page.height() - kMargin;
    // Decoded before the first page begins, so bytes that are no image throw before anything is
    // drawn.
    const QImage logo = LogoImage::decode(content.logo);

    canvas.beginPage(page);
    double y = kMargin;
    // A block that does not fit under what is there starts a new page.
    const auto place = [&](const PdfBlock& block, double spaceAbove) {
        // The space only separates a block from something above it. It counts towards the fit, and
        // is lost when the block moves to a new page, as `y` goes back to the margin.
        if (y > kMargin) y += spaceAbove;
        if (y + block.height > bottom && y > kMargin) {
            canvas.beginPage(page);
            y = kMargin;
        }
        block.paint(canvas, y);
        y += block.height;
    };
    place(headerBand(canvas, content, logo, left, width), 0);
    place(panels(canvas, content, left, width), 16);

    const InvoiceLinesTable table(canvas, content.columns, content.rows, left, width);
    // The gap is added by hand because the table does not go through `place`. If the table opens a
    // new page at once, `paint` resets the cursor and the gap goes with it.
    y += 16;
    y = table.paint(canvas, y, page, kMargin, bottom);

    // The cursor now stands under the last table part, so the footer follows on that page or takes
    // a new one if it does not fit there.
    if (!content.footer.isEmpty()) {
        place(PdfBlocks::text(canvas, content.footer, {10, false, InvoicePalette::slate()},
                              Qt::AlignHCenter, left, width),
              18);
    }
    return canvas.finish();
}

}  // namespace dovrel
