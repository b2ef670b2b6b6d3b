#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <memory>

class QPrinter;

namespace Poppler {
class Document;
}

namespace dovrel {

// The pages of a ready PDF, rendered as images for previews and for printers that are
// reached through the print dialog. One instance per thread.
class PdfPageRenderer {
public:
    // Bytes that are no readable PDF give no pages.
    explicit PdfPageRenderer(const QByteArray& pdf);
    ~PdfPageRenderer();
    PdfPageRenderer(const PdfPageRenderer&) = delete;
    PdfPageRenderer& operator=(const PdfPageRenderer&) = delete;

    int pageCount() const;
    // In points; empty for a page that is not there.
    QSizeF pageSize(int index) const;
    // White behind the page; null for a page that is not there.
    QImage render(int index, double dotsPerInch) const;

    // Prints the pages the printer's page ranges name (all when none), each fitted to the
    // paper. False when the printer could not take them.
    bool printTo(QPrinter& printer) const;

private:
    std::unique_ptr<Poppler::Document> document_;
};

}  // namespace dovrel
