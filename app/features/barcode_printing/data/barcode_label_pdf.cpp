/*
 * Turns chosen products into a finished PDF. The items are expanded to one entry per label, the
 * distinct barcode values are encoded, and then each label is placed and painted in order. The
 * painter keeps references to the canvas and the input, so both must outlive it. Its encodeAll has
 * to run before paint, which dereferences the symbols it looks up without a check.
 */
#include "features/barcode_printing/data/barcode_label_pdf.h"

#include "core/platform/pdf_canvas.h"
#include "features/barcode_printing/data/code128_symbol.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"

#include <QHash>
#include <QRectF>

#include <algorithm>

#include <memory>
#include <stdexcept>

namespace dovrel {

namespace {

namespace Layout = LabelSheetLayout;

const double kSmallGap = Layout::points(1.5);
const double kBarsGap = Layout::points(1.0);
const double kMinBarsHeight = Layout::points(4.0);
const QColor kCategoryGrey(97, 97, 97);

struct LabelStyles {
    PdfCanvas::TextStyle name, category, price, barcodeText;
};

LabelStyles stylesFor(const LabelDesignSettings& settings) {
    const Layout::LabelTextSizes sizes = Layout::textSizes(settings);
    LabelStyles s;
    s.name = {sizes.name, true, Qt::black, 2, 0};
    s.category = {sizes.category, false, kCategoryGrey, 1, 0};
    s.price = {sizes.price, true, Qt::black, 0, 0};
    s.barcodeText = {sizes.barcodeText, false, Qt::black, 1, 0.4};
    return s;
}

QString productName(const Product& product, const QString& languageCode) {
    const QString name = product.displayName(languageCode);
    // Blank counts as missing, so a name of spaces falls back to the Arabic one; a usable name is
    // returned untrimmed.
    return name.trimmed().isEmpty() ? product.nameAr : name;
}

class LabelPainter {
public:
    LabelPainter(PdfCanvas& canvas, const LabelDocumentInput& input)
        : canvas_(canvas),
          input_(input),
          styles_(stylesFor(input.settings)),
          size_(Layout::points(input.labelTemplate.widthMm),
                Layout::points(input.labelTemplate.heightMm)),
          padding_(Layout::points(input.settings.padding)) {}

    // Encodes every value first, so that a value the bars cannot hold fails before any page.
    void encodeAll(const QList<BarcodePrintItem>& items) {
        // With the bars hidden nothing is encoded, so a value that Code 128 cannot hold still
        // prints as text.
        if (!input_.settings.showBarcode) return;
        for (const BarcodePrintItem& item : items) {
            // Copies repeat the same value: 30 labels of one product encode once.
            if (!symbols_.contains(item.barcode)) {
                symbols_.insert(item.barcode, std::make_shared<Code128Symbol>(item.barcode));
            }
        }
    }

    void paint(const BarcodePrintItem& item, const QPointF& topLeft) {
        const LabelDesignSettings& s = input_.settings;
        const QRectF inner(topLeft.x() + padding_, topLeft.y() + padding_,
                           size_.width() - 2 * padding_, size_.height() - 2 * padding_);
        const double width = inner.width();
        // The next free height from the top. Each text drawn moves it down by its own height, and
        // a hidden one adds neither height nor gap.
        double y = inner.top();
        if (s.showProductName) {
            y += drawCentred(productName(item.product, input_.languageCode), styles_.name,
                             inner.left(), y, width);
        }
        const QString category = item.product.categoryLabel(input_.languageCode,
                                                            input_.categories);
        if (s.showCategory && !category.trimmed().isEmpty()) {
            y += kSmallGap;
            y += drawCentred(category, styles_.category, inner.left(), y, width);
        }
        if (s.showPrice) {
            y += kSmallGap;
            y += drawCentred(Layout::priceText(item.product.price, input_.currencyDecimals),
                             styles_.price, inner.left(), y, width);
        }
        // The bars and their text stand at the bottom, under the flexible space.
        const double textHeight = canvas_.textHeight(item.barcode, styles_.barcodeText, width);
        // Placed from the measured height, so a text that takes more height starts higher and
        // still ends at the padding.
        const double textTop = inner.bottom() - textHeight;
        if (s.showBarcode) {
            // Bars give way to the texts above them on a small label rather than cover them.
            const double room = textTop - kBarsGap - y;
            // At a barcodeScale of 1 the height lies between 4 and 10 mm: room for 7 mm gives 7,
            // room for 15 gives 10. The clamp needs its upper bound to be no less than the lower,
            // so barcodeScale must not fall below 0.4; the print screen's slider starts at 0.75.
            const double barsHeight = std::clamp(room, kMinBarsHeight,
                                                 Layout::points(Layout::textSizes(s).barsMm));
            const QRectF bars(inner.left(), textTop - kBarsGap - barsHeight, width, barsHeight);
            drawBars(*symbols_.value(item.barcode), bars);
        }
        // The value is printed under the bars, and also when they are hidden.
        drawCentred(item.barcode, styles_.barcodeText, inner.left(), textTop, width);
    }

private:
    double drawCentred(const QString& text, const PdfCanvas::TextStyle& style, double x,
                       double y, double width) {
        // Measured at the same width it is drawn at, so the returned height is what the caller
        // must move down by.
        const double height = canvas_.textHeight(text, style, width);
        canvas_.text(text, style, QRectF(x, y, width, height), Qt::AlignHCenter);
        return height;
    }

    void drawBars(const Code128Symbol& symbol, const QRectF& area) {
        // The symbol is stretched to fill the area: 120 points over 60 modules make each module 2
        // points wide, so longer values get thinner bars.
        const double module = area.width() / symbol.widthModules();
        for (const Code128Symbol::Bar& bar : symbol.bars()) {
            canvas_.box(QRectF(area.left() + bar.start * module, area.top(), bar.width * module,
                               area.height()),
                        0, Qt::black, QColor(), 0);
        }
    }

    PdfCanvas& canvas_;
    const LabelDocumentInput& input_;
    LabelStyles styles_;
    QSizeF size_;
    double padding_;
    // Keyed by barcode value, so products that share a value share the symbol.
    QHash<QString, std::shared_ptr<Code128Symbol>> symbols_;
};

}  // namespace

QByteArray buildBarcodeLabelPdf(const LabelDocumentInput& input) {
    const QList<BarcodePrintItem> labels = Layout::expand(input.items);
    // Expansion gives each item at least one label, so this happens only when no items came in.
    if (labels.isEmpty()) throw std::invalid_argument("a label document needs at least one label");
    PdfCanvas canvas;
    LabelPainter painter(canvas, input);
    painter.encodeAll(labels);
    const QSizeF page = Layout::pageSize(input.labelTemplate, input.settings);
    // Starting before page 0 makes the first label open it. Page numbers never go down as the
    // index grows, so a page is begun only when a label first falls on it: with 12 labels to a
    // page, index 12 opens page 1.
    int currentPage = -1;
    for (int i = 0; i < labels.size(); ++i) {
        const Layout::Placement at = Layout::place(i, input.labelTemplate, input.settings);
        while (currentPage < at.page) {
            canvas.beginPage(page);
            ++currentPage;
        }
        painter.paint(labels[i], at.topLeft);
    }
    // The bytes are handed over only here, so an exception on the way leaves no partial document.
    return canvas.finish();
}

}  // namespace dovrel
