/*
 * Lays out a report down A4 pages: the title, free lines, label and value details, then the table
 * if there are columns. One cursor `y` runs through it all; `place` paints a block there and moves
 * the cursor on by the block's height. A one-page document cuts the detail that reaches the bottom
 * and drops whatever would follow. The table starts at the cursor and handles its own page breaks.
 */
#include "features/printing/data/a4_report_pdf.h"

#include "features/printing/data/invoice_lines_table.h"
#include "features/printing/data/pdf_blocks.h"

#include <algorithm>

namespace dovrel {

namespace {

constexpr double kTextSize = 12;

// The longest start of the text that fits in `height`, with an ellipsis when cut.
QString fitted(const PdfCanvas& canvas, const QString& text, const PdfCanvas::TextStyle& style,
               double width, double height) {
    if (canvas.textHeight(text, style, width) <= height) return text;
    qsizetype low = 0, high = text.size();
    // Searches for the longest length whose text plus ellipsis still fits. The midpoint is rounded
    // up so that `low = mid` always gains ground: with low 4 and high 5 it tries 5, where rounding
    // down would try 4 for ever.
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (canvas.textHeight(text.left(mid) + QChar(0x2026), style, width) <= height) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return text.left(low) + QChar(0x2026);
}

}  // namespace

QByteArray A4ReportPdf::render(const A4ReportContent& content) {
    PdfCanvas canvas;
    const QSizeF page(595.28, 841.89);
    const double left = kMargin;
    const double width = page.width() - 2 * kMargin;
    const double bottom = page.height() - kMargin;
    const PdfCanvas::TextStyle plain{kTextSize, false};
    const PdfCanvas::TextStyle bold{kTextSize, true};

    canvas.beginPage(page);
    double y = kMargin;
    bool full = false;
    // A block that does not fit starts a new page, or on a one-page document is cut.
    const auto place = [&](const PdfBlock& block) {
        // The 0.01 absorbs rounding in the sums of heights. A block already at the top margin
        // never breaks, since a new page would give it no more room.
        if (y + block.height > bottom + 0.01 && y > kMargin && !content.singlePage) {
            canvas.beginPage(page);
            y = kMargin;
        }
        block.paint(canvas, y);
        y += block.height;
    };
    place(PdfBlocks::text(canvas, content.title, {22, true}, Qt::AlignRight, left, width));
    y += content.gapAfterTitle;
    for (const QString& line : content.lines) {
        place(PdfBlocks::text(canvas, line, plain, Qt::AlignRight, left, width));
    }

    const double labelWidth = content.detailLabelWidth;
    const double valueWidth = width - labelWidth;
    for (const InfoLine& detail : content.details) {
        // Also reached after a cut line: `full` ends the details here and keeps the table out
        // below.
        if (full) break;
        const QString label = detail.label + QLatin1Char(':');
        double height = std::max(canvas.textHeight(label, bold, labelWidth),
                                 canvas.textHeight(detail.value, plain, valueWidth));
        QString value = detail.value;
        if (content.singlePage && y + height > bottom) {
            // The line that reaches past the page is cut to it; nothing follows.
            full = true;
            // What is left of the page becomes the height of the line: with `bottom` at 785.20 and
            // `y` at 760, 25.20 points. When not even the label fits in that, the whole line is
            // dropped.
            height = bottom - y;
            if (height < canvas.textHeight(label, bold, labelWidth)) break;
            value = fitted(canvas, value, plain, valueWidth, height);
        }
        // The gap is left out for a cut line, so the block ends exactly at `bottom`. The lambda
        // copies the final `height` and `value`, which is why both are settled before this.
        place({height + (full ? 0 : content.gapBelowDetail), [=](PdfCanvas& c, double top) {
                   c.text(label, bold, QRectF(left + width - labelWidth, top, labelWidth, height),
                          Qt::AlignRight);
                   c.text(value, plain, QRectF(left, top, valueWidth, height), Qt::AlignRight);
               }});
    }

    if (!content.columns.isEmpty() && !full) {
        y += content.gapBeforeTable;
        const InvoiceLinesTable table(canvas, content.columns, content.rows, left, width,
                                      content.columnFlex);
        y = table.paint(canvas, y, page, kMargin, bottom, content.moreRows);
    }
    return canvas.finish();
}

}  // namespace dovrel
