/*
 * Prints a short centred page to try out a printer. The blocks are collected and measured first,
 * because the page is cut to their total height and has to be given its size before anything is
 * painted. There is no page breaking: a longer text simply makes a longer page.
 */
#include "features/printing/data/test_page_pdf.h"

#include "features/printing/data/pdf_blocks.h"
#include "features/printing/domain/sales_page_formats.h"

#include <QList>

#include <cmath>

namespace dovrel {

namespace {

const QColor kInk(0x11, 0x11, 0x11);

}  // namespace

QByteArray TestPagePdf::render(const QString& header, const QString& footer, const QString& when,
                               double pageWidth) {
    PdfCanvas canvas;
    const double margin = SalesPageFormats::millimetres(5);
    const double left = margin;
    const double width = pageWidth - 2 * margin;
    const auto centred = [&](const QString& text, const PdfCanvas::TextStyle& style) {
        return PdfBlocks::text(canvas, text, style, Qt::AlignHCenter, left, width);
    };

    QList<PdfBlock> blocks{
        centred(header.isEmpty() ? QStringLiteral("Dovrel Pos") : header, {18, true, kInk}),
        PdfBlocks::space(8),
        centred(QStringLiteral("اختبار طباعة Dovrel Pos"), {11, false, kInk}),
        PdfBlocks::divider(left, width, 1, kInk),
        centred(when, {10, false, kInk}),
        PdfBlocks::space(12),
        centred(QStringLiteral("هذه صفحة اختبار للطابعة المختارة."), {10, false, kInk}),
    };
    // The space and divider belong to the footer and are added only with it, so a page without one
    // ends after the message.
    if (!footer.isEmpty()) {
        blocks << PdfBlocks::space(18) << PdfBlocks::divider(left, width, 1, kInk)
               << centred(footer, {10, false, kInk});
    }

    double height = 2 * margin;
    for (const PdfBlock& block : blocks) height += block.height;
    // Rounded up so that the page is not shorter than its content: 200.3 points give a page of
    // 201. The blocks below are painted by the same heights that were added up here.
    canvas.beginPage(QSizeF(pageWidth, std::ceil(height)));
    double top = margin;
    for (const PdfBlock& block : blocks) {
        block.paint(canvas, top);
        top += block.height;
    }
    return canvas.finish();
}

}  // namespace dovrel
