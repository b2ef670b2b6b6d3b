#pragma once

#include "features/printing/data/pdf_block.h"

#include <QList>
#include <QRectF>
#include <QStringList>

#include <functional>

namespace dovrel {

// The invoice's lines table laid out across the page: the first column at the right, the item
// name widest. Its rows can be spread over pages, each part in its own rounded frame.
class InvoiceLinesTable {
public:
    // `flex` gives the columns' relative widths; without it the first is the widest.
    InvoiceLinesTable(const PdfCanvas& canvas, const QStringList& columns,
                      const QList<QStringList>& rows, double left, double width,
                      const QList<double>& flex = {});

    const PdfBlock& header() const { return header_; }
    const QList<PdfBlock>& rows() const { return rows_; }

    // Rows after the table's own, a batch per call until an empty one.
    using MoreRows = std::function<QList<QStringList>()>;

    // Paints the table from `y` on, in pages of `size` between `top` and `bottom`: a part of
    // the table that does not fit goes on a new page under the header row again. `more` rows
    // are laid out and painted a batch at a time. Gives the height under the table.
    double paint(PdfCanvas& canvas, double y, const QSizeF& size, double top, double bottom,
                 const MoreRows& more = {}) const;
    // The frame of the part of the table between `top` and `bottom` of one page.
    void frame(PdfCanvas& canvas, double top, double bottom) const;

private:
    QList<PdfBlock> bodyRows(const PdfCanvas& canvas, const QList<QStringList>& rows) const;
    PdfBlock row(const PdfCanvas& canvas, const QStringList& cells,
                 const PdfCanvas::TextStyle& style, bool isHeader) const;

    double left_;
    double width_;
    QList<QRectF> columns_;
    PdfBlock header_;
    QList<PdfBlock> rows_;
};

}  // namespace dovrel
