/*
 * Builds label documents with BarcodeLabelService and checks the finished PDF from the outside:
 * page count and size through PdfPageRenderer, bar codes through pdftoppm and zbarimg, and printed
 * text through labelText. The helpers at the top make products, print items and a document input,
 * and a test then adjusts the settings it is about. decodeAll turns the PDF bytes into a list of
 * scanned codes, which are compared with the barcodes resolved for the products. The scanning
 * tests need the external programs on the path.
 */
#include "core/platform/pdf_page_renderer.h"
#include "features/barcode_printing/application/barcode_label_service.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"
#include "features/barcode_printing/label_text.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
namespace Layout = LabelSheetLayout;

// The id goes into both names as well, so products with different ids differ in their printed
// text. An empty barcode is allowed and leads to the fallback code.
Product product(const QString& id, const QString& barcode, double price = 1500) {
    Product p;
    p.id = id;
    p.barcode = barcode;
    p.nameAr = u"شاي أحمر فاخر "_s + id;
    p.nameEn = u"Tea "_s + id;
    p.categoryId = u"drinks"_s;
    p.price = price;
    return p;
}

// The barcode is resolved here and travels with the product, so a blank or padded one is already
// replaced or trimmed when the service gets the item.
BarcodePrintItem item(const Product& p, int copies) {
    return {p, copies, Layout::resolveBarcode(p)};
}

// The size picks both the setting and the template, which keeps the two in step. The one category
// has the id that product() assigns, so the category line has a name to show.
LabelDocumentInput input(const QString& size, int columns, int rows,
                         const QList<BarcodePrintItem>& items) {
    LabelDocumentInput in;
    in.items = items;
    in.settings.labelSize = size;
    in.settings.columns = columns;
    in.settings.rows = rows;
    in.settings.showCategory = true;
    in.labelTemplate = BarcodeLabelTemplates::byId(size);
    in.categories = {{u"drinks"_s, u"مشروبات"_s, u"Drinks"_s}};
    return in;
}

// Every page rendered by pdftoppm, set on a white border (the label's own padding is the only
// quiet zone inside the page), and read by zbarimg; the decoded codes, page after page.
QStringList decodeAll(const QByteArray& pdf) {
    QTemporaryDir dir;
    QFile file(dir.filePath(u"labels.pdf"_s));
    // A short write counts as a failure too, otherwise pdftoppm would be handed a cut-off
    // document.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        throw std::runtime_error("cannot write the PDF");
    }
    // Closing flushes the buffered bytes; the other process must find the whole file on disk.
    file.close();
    QProcess render;
    render.start(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-png"_s, file.fileName(),
                                 dir.filePath(u"page"_s)});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) {
        throw std::runtime_error("pdftoppm failed");
    }
    // pdftoppm pads page numbers to equal width, so name order is page order even past page 9. The
    // pattern matches from the start of the name, so the "framed-" pictures do not count as pages.
    QStringList pages = QDir(dir.path()).entryList({u"page*.png"_s}, QDir::Files, QDir::Name);
    QStringList codes;
    for (const QString& name : pages) {
        const QImage page(dir.filePath(name));
        // The extra 120 pixels are 60 on each side, matching the offset the page is drawn at.
        QImage framed(page.width() + 120, page.height() + 120, QImage::Format_RGB32);
        framed.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the picture is saved.
        QPainter(&framed).drawImage(60, 60, page);
        const QString framedPath = dir.filePath(u"framed-"_s + name);
        framed.save(framedPath);
        QProcess zbar;
        // All symbologies are switched off first and Code 128 is then switched on, so bars of
        // another kind would not be read as a label.
        zbar.start(u"zbarimg"_s, {u"--raw"_s, u"-q"_s, u"-Sdisable"_s, u"-Scode128.enable"_s,
                                  framedPath});
        // The exit code is left out of the check because zbarimg reports a picture without symbols
        // as a failure, and a page without bars has to give an empty list.
        zbar.waitForFinished(60000);
        QStringList onPage = QString::fromUtf8(zbar.readAllStandardOutput())
                                 .split(u'\n', Qt::SkipEmptyParts);
        // The order in which zbarimg reports codes within a picture is not the print order.
        // Sorting inside the page makes the result repeatable while the pages keep their sequence.
        std::sort(onPage.begin(), onPage.end());
        codes << onPage;
    }
    return codes;
}

TEST(LabelPdf, LabelPrinterModeGivesOnePageOfTheLabelsSizeForEachLabel) {
    for (const QString& size : {u"40x20"_s, u"50x30"_s, u"60x40"_s}) {
        // Three copies of "a" and zero of "b" must give 4 pages: 3 + 1, so an item with zero
        // copies still prints one label.
        const QByteArray pdf = BarcodeLabelService().buildPdf(
            input(size, 1, 1, {item(product(u"a"_s, u"6201"_s), 3), item(product(u"b"_s, u""_s), 0)}));
        const PdfPageRenderer pages(pdf);
        ASSERT_EQ(pages.pageCount(), 4) << size.toStdString();
        const BarcodeLabelTemplate& t = BarcodeLabelTemplates::byId(size);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(pages.pageSize(i).width(), Layout::points(t.widthMm), 0.01);
            EXPECT_NEAR(pages.pageSize(i).height(), Layout::points(t.heightMm), 0.01);
        }
    }
}

TEST(LabelPdf, SheetModeFillsA4PagesAndEveryLabelScansAsItsBarcode) {
    // 50x25 on A4 with a 4 mm margin: 3 x 10 labels a page, so 32 labels take two pages.
    // Every code differs: zbarimg reports a code once per picture.
    QList<BarcodePrintItem> items;
    QStringList expected;
    for (int i = 0; i < 32; ++i) {
        // Each fourth product, i = 3, 7 and so on to 31, has no barcode and takes the fallback
        // code; the others get a padded number, such as "6200004" for i = 4.
        const Product p = product(QString::number(i), i % 4 == 3 ? QString() : u"62%1"_s.arg(i, 5, 10, QLatin1Char('0')));
        items << item(p, 1);
        expected << Layout::resolveBarcode(p);
    }
    // Four columns are asked for. At 4 x 10 = 40 labels a page the 32 labels would fit on one, so
    // the two pages expected below also show that the columns are cut to what fits.
    const QByteArray pdf = BarcodeLabelService().buildPdf(input(u"50x25"_s, 4, 10, items));
    const PdfPageRenderer pages(pdf);
    ASSERT_EQ(pages.pageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // A4 in points: 210 mm / 25.4 * 72 = 595.28 wide and 297 mm / 25.4 * 72 = 841.89 high.
        EXPECT_NEAR(pages.pageSize(i).width(), 595.2755905511812, 0.01);
        EXPECT_NEAR(pages.pageSize(i).height(), 841.8897637795276, 0.01);
    }
    QStringList decoded = decodeAll(pdf);
    std::sort(decoded.begin(), decoded.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(decoded, expected);
}

TEST(LabelPdf, LabelPagesScanInPrintOrderWithTheFallbackCode) {
    // The blank barcode falls back to a code made from the id: "quick-prod-7" becomes
    // DVRLQUICKPROD7, in capitals and without hyphens. The second barcode must lose its outer
    // spaces.
    LabelDocumentInput in = input(u"50x30"_s, 1, 1,
                                  {item(product(u"quick-prod-7"_s, u""_s), 2),
                                   item(product(u"x"_s, u" 978020137962 "_s), 1)});
    in.settings.padding = 2;
    in.settings.barcodeScale = 1.35;
    in.settings.fontScale = 1.4;
    // Nothing is sorted here: with one label a page, the page order of decodeAll is the print
    // order.
    EXPECT_EQ(decodeAll(BarcodeLabelService().buildPdf(in)),
              (QStringList{u"DVRLQUICKPROD7"_s, u"DVRLQUICKPROD7"_s, u"978020137962"_s}));
}

TEST(LabelPdf, ABarcodeOutsideAsciiFailsTheWholeDocumentOnlyWhileBarsAreShown) {
    LabelDocumentInput in = input(u"50x25"_s, 2, 5,
                                  {item(product(u"a"_s, u"6201"_s), 1),
                                   item(product(u"b"_s, u"٦٢٠١"_s), 1)});
    // The first item is valid, yet no partial document comes back: one barcode that cannot be
    // encoded stops the build.
    EXPECT_THROW(BarcodeLabelService().buildPdf(in), std::invalid_argument);
    in.settings.showBarcode = false;
    const QByteArray pdf = BarcodeLabelService().buildPdf(in);
    EXPECT_EQ(PdfPageRenderer(pdf).pageCount(), 1);
    EXPECT_TRUE(decodeAll(pdf).isEmpty());
}

TEST(LabelPdf, PricesArePrintedAtTheCurrencyDigits) {
    // The price 1234.5678 is rounded, not cut: 1,235 with no decimals, 1,234.57 with two and
    // 1,234.568 with three.
    const struct {
        int digits;
        QString price;
    } cases[] = {{0, u"1,235"_s}, {2, u"1,234.57"_s}, {3, u"1,234.568"_s}};
    for (const auto& c : cases) {
        LabelDocumentInput in =
            input(u"60x40"_s, 1, 1, {item(product(u"a"_s, u"6201"_s, 1234.5678), 1)});
        in.currencyDecimals = c.digits;
        const QString text = labelText(BarcodeLabelService().buildPdf(in));
        EXPECT_TRUE(text.contains(c.price)) << c.digits << ": " << text.toStdString();
    }
}

TEST(LabelPdf, ABackgroundBuildCarriesItsFailure) {
    LabelDocumentInput in = input(u"50x25"_s, 1, 1, {item(product(u"b"_s, u"شاي"_s), 1)});
    // The service is a temporary that is gone after this statement, so the running build must not
    // depend on it.
    QFuture<QByteArray> failing = BarcodeLabelService().buildPdfInBackground(in);
    // The exception thrown in the background surfaces when the future is waited for. Its type is
    // left open, unlike in the direct build.
    EXPECT_ANY_THROW(failing.waitForFinished());
    in.items = {item(product(u"a"_s, u"6201"_s), 2)};
    QFuture<QByteArray> fine = BarcodeLabelService().buildPdfInBackground(in);
    EXPECT_EQ(PdfPageRenderer(fine.result()).pageCount(), 2);
}

}  // namespace
}  // namespace dovrel::test
