/*
 * Measures a table once and paints it over as many pages as it needs. The constructor fixes the
 * column rectangles from the relative widths, then lays out the header and the known rows as
 * blocks. `paint` stacks those blocks down the page, asks `more` for further batches when its own
 * run out, and closes a frame around each page's part. The blocks carry copies of the geometry, so
 * they can be painted apart from the table.
 */
#include "features/printing/data/invoice_lines_table.h"

#include "features/printing/data/invoice_palette.h"

#include <algorithm>

namespace dovrel {

namespace {

constexpr double kPadX = 8, kPadY = 6, kRadius = 16;

}  // namespace

InvoiceLinesTable::InvoiceLinesTable(const PdfCanvas& canvas, const QStringList& columns,
                                     const QList<QStringList>& rows, double left, double width,
                                     const QList<double>& given)
    : left_(left), width_(width) {
    QList<double> flex = given;
    // Fills in widths the caller did not give. Four columns with none given weigh 3 + 3 * 1.4 =
    // 7.2, so over 481.9 points the first takes about 200.8 and the others 93.7 each.
    for (qsizetype i = flex.size(); i < columns.size(); ++i) flex << (i == 0 ? 3.0 : 1.4);
    double total = 0;
    for (double f : flex) total += f;
    double right = left + width;
    for (double f : flex) {
        const double w = width * f / total;
        // Columns are placed from the right edge inwards. Only x and width matter here; a row
        // brings its own top and height.
        columns_ << QRectF(right - w, 0, w, 0);
        right -= w;
    }
    // Needs `columns_` complete, because `row` wraps the cells to those widths.
    header_ = row(canvas, columns, {10.5, true, InvoicePalette::ink()}, true);
    rows_ = bodyRows(canvas, rows);
}

QList<PdfBlock> InvoiceLinesTable::bodyRows(const PdfCanvas& canvas,
                                            const QList<QStringList>& rows) const {
    QList<PdfBlock> blocks;
    blocks.reserve(rows.size());
    for (const QStringList& cells : rows) {
        blocks << row(canvas, cells, {10, false, InvoicePalette::ink()}, false);
    }
    return blocks;
}

double InvoiceLinesTable::paint(PdfCanvas& canvas, double y, const QSizeF& size, double top,
                                double bottom, const MoreRows& more) const {
    const auto nextBatch = [&] { return more ? bodyRows(canvas, more()) : QList<PdfBlock>(); };
    // With no rows of its own the table fetches the first batch now, so that the height of the
    // first row is known before the header is placed.
    QList<PdfBlock> batch = rows_.isEmpty() ? nextBatch() : rows_;
    const double first = batch.isEmpty() ? 0 : batch.first().height;
    // The header moves to a new page together with the first row, so it is not left alone at the
    // foot of a page.
    if (y + header_.height + first > bottom) {
        canvas.beginPage(size);
        y = top;
    }
    double tableTop = y;
    header_.paint(canvas, y);
    y += header_.height;
    for (; !batch.isEmpty(); batch = nextBatch()) {
        for (const PdfBlock& row : batch) {
            if (y + row.height > bottom) {
                // The frame has to be drawn before the new page begins, as its height is known
                // only now and it belongs to the page being left.
                frame(canvas, tableTop, y);
                canvas.beginPage(size);
                y = tableTop = top;
                header_.paint(canvas, y);
                y += header_.height;
            }
            row.paint(canvas, y);
            y += row.height;
        }
    }
    frame(canvas, tableTop, y);
    return y;
}

void InvoiceLinesTable::frame(PdfCanvas& canvas, double top, double bottom) const {
    canvas.box(QRectF(left_, top, width_, bottom - top), kRadius, QColor(),
               InvoicePalette::border(), 1);
}

PdfBlock InvoiceLinesTable::row(const PdfCanvas& canvas, const QStringList& cells,
                                const PdfCanvas::TextStyle& style, bool isHeader) const {
    double height = 0;
    // Stops at the shorter list: a short row leaves its last columns blank, and cells beyond the
    // columns are not shown.
    for (qsizetype i = 0; i < cells.size() && i < columns_.size(); ++i) {
        height =
            std::max(height, canvas.textHeight(cells[i], style, columns_[i].width() - 2 * kPadX));
    }
    height += 2 * kPadY;
    // Local copies keep the lambda from capturing `this`, so a block can outlive the table it came
    // from.
    const QList<QRectF> columns = columns_;
    const double left = left_, width = width_;
    return {height, [=](PdfCanvas& c, double top) {
                const QRectF rect(left, top, width, height);
                if (isHeader) {
                    // Rounded at the top only: the frame reaches well below the header.
                    c.fillWithin(rect, InvoicePalette::tableHeader(),
                                 rect.adjusted(0, 0, 0, 2 * kRadius), kRadius);
                } else {
                    c.line(QPointF(left, top), QPointF(left + width, top),
                           InvoicePalette::rowLine(), 0.75);
                }
                for (qsizetype i = 0; i < cells.size() && i < columns.size(); ++i) {
                    const QRectF cell = columns[i];
                    c.text(cells[i], style,
                           QRectF(cell.x() + kPadX, top + kPadY, cell.width() - 2 * kPadX,
                                  height - 2 * kPadY),
                           Qt::AlignRight);
                }
            }};
}

}  // namespace dovrel
