/*
 * Opens a PDF from memory with Poppler and turns its pages into images, for the screen or for a
 * QPrinter. Page indexes start at 0, and printTo() draws the same images that render() gives. A
 * document that did not open counts as one without pages, so the range checks in the other methods
 * also guard the null pointer.
 */
#include "core/platform/pdf_page_renderer.h"

#include <QPainter>
#include <QPrinter>

#include <poppler-qt6.h>

#include <algorithm>

namespace dovrel {

PdfPageRenderer::PdfPageRenderer(const QByteArray& pdf) {
    document_ = Poppler::Document::loadFromData(pdf);
    // A locked document needs a password before its pages can be read, so it is dropped like
    // unreadable bytes.
    if (!document_ || document_->isLocked()) {
        document_.reset();
        return;
    }
    document_->setRenderHint(Poppler::Document::Antialiasing);
    document_->setRenderHint(Poppler::Document::TextAntialiasing);
}

PdfPageRenderer::~PdfPageRenderer() = default;

int PdfPageRenderer::pageCount() const { return document_ ? document_->numPages() : 0; }

QSizeF PdfPageRenderer::pageSize(int index) const {
    if (index < 0 || index >= pageCount()) return {};
    const std::unique_ptr<Poppler::Page> page = document_->page(index);
    return page ? page->pageSizeF() : QSizeF();
}

QImage PdfPageRenderer::render(int index, double dotsPerInch) const {
    if (index < 0 || index >= pageCount()) return {};
    const std::unique_ptr<Poppler::Page> page = document_->page(index);
    if (!page) return {};
    document_->setPaperColor(Qt::white);
    return page->renderToImage(dotsPerInch, dotsPerInch);
}

bool PdfPageRenderer::printTo(QPrinter& printer) const {
    if (pageCount() == 0) return false;
    // Thermal heads have about 200 dots an inch, office printers 600; more only costs time.
    const double dpi = std::clamp(printer.resolution(), 150, 600);
    const QPageRanges ranges = printer.pageRanges();
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    bool first = true;
    for (int i = 0; i < pageCount(); ++i) {
        // Page ranges count from 1: "2-3" picks the indexes 1 and 2.
        if (!ranges.isEmpty() && !ranges.contains(i + 1)) continue;
        // begin() has already opened the first sheet, so newPage() comes only between printed
        // pages; otherwise a blank sheet would lead.
        if (!first && !printer.newPage()) return false;
        first = false;
        const QImage image = render(i, dpi);
        if (image.isNull()) return false;
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QSizeF fitted = QSizeF(image.size()).scaled(paper.size(), Qt::KeepAspectRatio);
        // Centred across the paper but kept at its top, so spare length is left at the bottom.
        painter.drawImage(QRectF(QPointF((paper.width() - fitted.width()) / 2, 0), fitted), image);
    }
    // The job is closed by end(), so the printer's state is read after it.
    return painter.end() && printer.printerState() != QPrinter::Error &&
           printer.printerState() != QPrinter::Aborted;
}

}  // namespace dovrel
