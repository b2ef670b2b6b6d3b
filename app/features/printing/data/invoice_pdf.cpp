#include "features/printing/data/invoice_pdf.h"

#include "features/printing/data/logo_image.h"
#include "features/printing/data/pdf_blocks.h"
#include "features/printing/domain/sales_page_formats.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace dovrel {

namespace {

const QColor kInk(0x0F, 0x17, 0x2A);
const QColor kSlate(0x47, 0x55, 0x69);
const QColor kBand(0xEE, 0xF2, 0xF7);
const QColor kPanel(0xF1, 0xF5, 0xF9);
const QColor kBorder(0xCB, 0xD5, 0xE1);
const QColor kRowLine(0xE2, 0xE8, 0xF0);
const QColor kTagBorder(0x93, 0xC5, 0xFD);
const QColor kTableHeader(0xDB, 0xEA, 0xFE);
const QColor kWhite(0xFF, 0xFF, 0xFF);

constexpr double kMargin = SalesPageFormats::invoiceMargin;

// Keeps a value's own direction inside a right-to-left tag: "INV-20260419-0001" stays whole.
QString isolated(const QString& value) {
    return QChar(0x2068) + value + QChar(0x2069);
}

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
    const PdfCanvas::TextStyle style{9.5, false, kInk};
    struct Placed {
        QString text;
        QRectF rect;
    };
    QList<Placed> placed;
    double right = left + width, top = 0, runHeight = 0;
    for (const InfoLine& tag : tags) {
        const QString text = tag.label + QStringLiteral(": ") + isolated(tag.value);
        const double tagWidth = std::min(canvas.textWidth(text, style) + 1 + 2 * kPadX, width);
        const double tagHeight = canvas.textHeight(text, style, tagWidth - 2 * kPadX) + 2 * kPadY;
        if (right - tagWidth < left - 0.01 && right < left + width) {
            top += runHeight + kSpacing;
            right = left + width;
            runHeight = 0;
        }
        placed << Placed{text, QRectF(right - tagWidth, top, tagWidth, tagHeight)};
        right -= tagWidth + kSpacing;
        runHeight = std::max(runHeight, tagHeight);
    }
    return {top + runHeight, [=](PdfCanvas& c, double at) {
                for (const Placed& tag : placed) {
                    const QRectF r = tag.rect.translated(0, at);
                    c.box(r, 10, kWhite, kTagBorder, 1);
                    c.text(tag.text, style, r.adjusted(kPadX, kPadY, -kPadX, -kPadY),
                           Qt::AlignHCenter);
                }
            }};
}

PdfBlock headerBand(const PdfCanvas& canvas, const InvoiceContent& content, const QImage& logo,
                    double left, double width) {
    constexpr double kPadding = 18, kLogoBox = 68, kLogoPadding = 8, kLogoGap = 16;
    const double scale = std::isfinite(content.fontScale) && content.fontScale > 0
                             ? content.fontScale
                             : 1.0;
    const double columnWidth =
        width - 2 * kPadding - (logo.isNull() ? 0 : kLogoBox + kLogoGap);
    const double columnLeft = left + kPadding;
    const QList<PdfBlock> column{
        PdfBlocks::text(canvas, content.title, {20 * scale, true, kInk}, Qt::AlignRight,
                        columnLeft, columnWidth),
        PdfBlocks::space(4),
        PdfBlocks::text(canvas, content.subtitle, {12 * scale, false, kSlate}, Qt::AlignRight,
                        columnLeft, columnWidth),
        PdfBlocks::space(10), tagRuns(canvas, content.tags, columnLeft, columnWidth)};
    const double inner = std::max(sum(column), logo.isNull() ? 0.0 : kLogoBox);
    return {inner + 2 * kPadding, [=](PdfCanvas& c, double top) {
                c.box(QRectF(left, top, width, inner + 2 * kPadding), 18, kBand, QColor(), 0);
                if (!logo.isNull()) {
                    const QRectF box(left + width - kPadding - kLogoBox, top + kPadding, kLogoBox,
                                     kLogoBox);
                    c.box(box, 12, kWhite, QColor(), 0);
                    c.image(logo, box.adjusted(kLogoPadding, kLogoPadding, -kLogoPadding,
                                               -kLogoPadding));
                }
                paintColumn(c, column, top + kPadding);
            }};
}

PdfBlock panels(const PdfCanvas& canvas, const InvoiceContent& content, double left,
                double width) {
    constexpr double kGap = 14, kPadding = 14;
    const double detailsWidth = (width - kGap) * 3 / 5;
    const double summaryWidth = width - kGap - detailsWidth;
    const double detailsLeft = left + width - detailsWidth;
    const PdfCanvas::TextStyle titleStyle{12, true, kInk};

    QList<PdfBlock> details{PdfBlocks::text(canvas, content.detailsTitle, titleStyle,
                                            Qt::AlignRight, detailsLeft + kPadding,
                                            detailsWidth - 2 * kPadding),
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
    summary << PdfBlocks::divider(left + kPadding, summaryInner, 1, kBorder)
            << PdfBlocks::text(canvas, content.grandTotal, {13, true, kInk}, Qt::AlignRight,
                               left + kPadding, summaryInner);

    const double height = std::max(sum(details), sum(summary)) + 2 * kPadding;
    return {height, [=](PdfCanvas& c, double top) {
                c.box(QRectF(detailsLeft, top, detailsWidth, height), 16, kWhite, kBorder, 1);
                c.box(QRectF(left, top, summaryWidth, height), 16, kPanel, kBorder, 1);
                paintColumn(c, details, top + kPadding);
                paintColumn(c, summary, top + kPadding);
            }};
}

// The lines table: the first column at the right, the item name widest.
class LinesTable {
public:
    LinesTable(const PdfCanvas& canvas, const InvoiceContent& content, double left, double width)
        : left_(left), width_(width) {
        QList<double> flex;
        for (qsizetype i = 0; i < content.columns.size(); ++i) flex << (i == 0 ? 3.0 : 1.4);
        double total = 0;
        for (double f : flex) total += f;
        double right = left + width;
        for (double f : flex) {
            const double w = width * f / total;
            cells_ << QRectF(right - w, 0, w, 0);
            right -= w;
        }
        header_ = row(canvas, content.columns, {10.5, true, kInk}, kTableHeader);
        for (const QStringList& cells : content.rows) {
            rows_ << row(canvas, cells, {10, false, kInk}, QColor());
        }
    }

    const PdfBlock& header() const { return header_; }
    const QList<PdfBlock>& rows() const { return rows_; }

    // The frame of the part of the table on one page.
    void frame(PdfCanvas& canvas, double top, double bottom) const {
        canvas.box(QRectF(left_, top, width_, bottom - top), 16, QColor(), kBorder, 1);
    }

private:
    static constexpr double kPadX = 8, kPadY = 6, kRadius = 16;

    PdfBlock row(const PdfCanvas& canvas, const QStringList& cells,
                 const PdfCanvas::TextStyle& style, const QColor& fill) const {
        double height = 0;
        for (qsizetype i = 0; i < cells.size() && i < cells_.size(); ++i) {
            height = std::max(height, canvas.textHeight(cells[i], style, cells_[i].width() - 2 * kPadX));
        }
        height += 2 * kPadY;
        const QList<QRectF> columns = cells_;
        const double left = left_, width = width_;
        const bool isHeader = fill.isValid();
        return {height, [=](PdfCanvas& c, double top) {
                    const QRectF rect(left, top, width, height);
                    if (isHeader) {
                        // Rounded at the top only: the frame reaches well below the header.
                        c.fillWithin(rect, fill, rect.adjusted(0, 0, 0, 2 * kRadius), kRadius);
                    } else {
                        c.line(QPointF(left, top), QPointF(left + width, top), kRowLine, 0.75);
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

    double left_;
    double width_;
    QList<QRectF> cells_;
    PdfBlock header_;
    QList<PdfBlock> rows_;
};

}  // namespace

QByteArray InvoicePdf::render(const InvoiceContent& content) {
    PdfCanvas canvas;
    const QSizeF page = SalesPageFormats::a4();
    const double left = kMargin;
    const double width = page.width() - 2 * kMargin;
    const double bottom = page.height() - kMargin;
    const QImage logo = LogoImage::decode(content.logo);

    canvas.beginPage(page);
    double y = kMargin;
    // A block that does not fit under what is there starts a new page.
    const auto place = [&](const PdfBlock& block, double spaceAbove) {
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

    const LinesTable table(canvas, content, left, width);
    y += 16;
    const double first = table.rows().isEmpty() ? 0 : table.rows().first().height;
    if (y + table.header().height + first > bottom) {
        canvas.beginPage(page);
        y = kMargin;
    }
    double tableTop = y;
    table.header().paint(canvas, y);
    y += table.header().height;
    for (const PdfBlock& row : table.rows()) {
        if (y + row.height > bottom) {
            table.frame(canvas, tableTop, y);
            canvas.beginPage(page);
            y = tableTop = kMargin;
            table.header().paint(canvas, y);
            y += table.header().height;
        }
        row.paint(canvas, y);
        y += row.height;
    }
    table.frame(canvas, tableTop, y);

    if (!content.footer.isEmpty()) {
        place(PdfBlocks::text(canvas, content.footer, {10, false, kSlate}, Qt::AlignHCenter, left,
                              width),
              18);
    }
    return canvas.finish();
}

}  // namespace dovrel
