#pragma once

#include "features/printing/data/pdf_block.h"
#include "features/printing/domain/info_line.h"

#include <QImage>

namespace dovrel {

// The pieces the sale documents are made of, laid out across a column from `left`, `width`
// points wide. Rows read right to left: the start of a row is its right end.
class PdfBlocks {
public:
    PdfBlocks() = delete;

    static PdfBlock space(double height);
    static PdfBlock text(const PdfCanvas& canvas, const QString& text,
                         const PdfCanvas::TextStyle& style, Qt::Alignment alignment, double left,
                         double width);
    static PdfBlock divider(double left, double width, double lineWidth, const QColor& color);
    // The label in bold at the start, the value at the far end, 10 points apart: a third and
    // two thirds of the width, or as much as each needs when both fit on one line. `below`
    // points of space under the row.
    static PdfBlock infoLine(const PdfCanvas& canvas, const InfoLine& line, double size,
                             double left, double width, double below);
    // The label in bold at the start, the value at the end; 6 points under the row.
    static PdfBlock summaryLine(const PdfCanvas& canvas, const InfoLine& line, double size,
                                double left, double width);
    static PdfBlock image(const QImage& image, double side, double left, double width);
};

}  // namespace dovrel
