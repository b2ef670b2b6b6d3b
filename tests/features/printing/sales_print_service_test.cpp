/*
 * Runs the sales print service against the scripted printing service and checks where each
 * document ends up: at which printer, under which job name, on which paper, or in the print
 * dialog. The receipt is printed directly or not at all, while the kitchen ticket and the invoice
 * turn to the dialog when direct printing is not possible. The fake's records of direct and dialog
 * jobs are the evidence, and the PDFs in them are opened for sizes, logos and footers. Some tests
 * put a new fake on the platform for each case; others let the record grow and read its end.
 */
#include "core/platform/pdf_page_renderer.h"
#include "pdf_inspection.h"
#include "sales_print_fixture.h"

#include <QFile>
#include <QImage>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

using SalesPrinting = SalesPrintTest;

TEST_F(SalesPrinting, EachDocumentGoesToItsPrinterUnderItsJobNameAndPaper) {
    // The order of these calls is the order of the table below, which is compared with the jobs by
    // index.
    EXPECT_TRUE(printReceipt());
    EXPECT_TRUE(printKitchen());
    EXPECT_TRUE(printInvoice());

    const QList<FakePrintingService::Job> jobs = printing->jobs();
    ASSERT_EQ(jobs.size(), 3);
    // Here size is the format passed along with the job and page is what the PDF itself measures;
    // the two are checked apart because they could disagree.
    const struct {
        const char* printer;
        const char* job;
        QSizeF size;
        double margin;
        QSizeF page;
    } expected[] = {
        {"Counter", "INV-20260419-0007-thermal", {226.77, 0}, 14.17, {226.77, 0}},
        {"Kitchen", "INV-20260419-0007-kitchen", {226.77, 0}, 14.17, {226.77, 0}},
        {"Counter", "INV-20260419-0007-invoice", {595.28, 841.89}, 56.69, {595.28, 841.89}},
    };
    for (int i = 0; i < 3; ++i) {
        const FakePrintingService::Job& job = jobs[i];
        EXPECT_EQ(job.printerName, QString::fromLatin1(expected[i].printer));
        EXPECT_EQ(job.jobName, QString::fromLatin1(expected[i].job));
        EXPECT_NEAR(job.format.sizePoints.width(), expected[i].size.width(), 0.005);
        EXPECT_NEAR(job.format.sizePoints.height(), expected[i].size.height(), 0.005);
        EXPECT_NEAR(job.format.marginPoints, expected[i].margin, 0.005);
        const PdfPageRenderer pages(job.pdf);
        ASSERT_EQ(pages.pageCount(), 1);
        EXPECT_NEAR(pages.pageSize(0).width(), expected[i].page.width(), 0.005);
        // A height of 0 marks a roll, whose real page height follows its contents and is not
        // compared.
        if (expected[i].page.height() > 0) {
            EXPECT_NEAR(pages.pageSize(0).height(), expected[i].page.height(), 0.005);
        }
    }
    EXPECT_TRUE(printing->dialogJobs().isEmpty());
}

TEST_F(SalesPrinting, The58mmRollServesTheReceiptAndTheTicketButNeverTheInvoice) {
    setPrinter({.paperSize = u"58mm"_s});
    ASSERT_TRUE(printReceipt());
    ASSERT_TRUE(printKitchen());
    ASSERT_TRUE(printInvoice());
    const QList<FakePrintingService::Job> jobs = printing->jobs();
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_NEAR(jobs[0].format.sizePoints.width(), 161.57, 0.005);
    EXPECT_NEAR(jobs[1].format.sizePoints.width(), 161.57, 0.005);
    EXPECT_NEAR(jobs[2].format.sizePoints.width(), 595.28, 0.005);
    // The narrow paper must reach the drawn page as well as the job's format, or a page laid out
    // for 80 mm would be sent as a narrow one.
    EXPECT_NEAR(PdfPageRenderer(jobs[0].pdf).pageSize(0).width(), 161.57, 0.005);
    EXPECT_NEAR(PdfPageRenderer(jobs[1].pdf).pageSize(0).width(), 161.57, 0.005);
}

TEST_F(SalesPrinting, TheStoredPrinterIsFoundByItsAddressOrItsName) {
    struct Case {
        const char* name;
        QString storedName, storedUrl;
        QList<PrinterInfo> listed;
        QString printedTo;  // empty: no direct print
    };
    const QList<PrinterInfo> usual = printing->printers;
    // Both a name and an address must be stored; the first listed printer that matches either of
    // them is then taken. In the fourth row Kitchen matches by name, but Counter matches by
    // address and is listed earlier, so Counter prints. Names are compared with their case, so
    // counter finds nothing.
    const Case cases[] = {
        {"both match", u"Counter"_s, u"usb://Epson/TM-T20"_s, usual, u"Counter"_s},
        {"renamed queue, same device", u"Old name"_s, u"usb://Epson/TM-T20"_s, usual, u"Counter"_s},
        {"same queue, device moved", u"Counter"_s, u"usb://gone"_s, usual, u"Counter"_s},
        {"first match in the listed order", u"Kitchen"_s, u"usb://Epson/TM-T20"_s, usual,
         u"Counter"_s},
        {"names compare exactly", u"counter"_s, u"usb://other"_s, usual, QString()},
        {"a name of spaces is a name", u"   "_s, u"usb://Epson/TM-T20"_s, usual, u"Counter"_s},
        {"no address", u"Counter"_s, QString(), usual, QString()},
        {"no name", QString(), u"usb://Epson/TM-T20"_s, usual, QString()},
        {"no longer listed",
         u"Counter"_s,
         u"usb://Epson/TM-T20"_s,
         {{u"Kitchen"_s, u"socket://10.0.0.9"_s, false}},
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake starts without recorded jobs, so the counts below belong to this case alone.
        auto fake = std::make_shared<FakePrintingService>();
        fake->printers = c.listed;
        fake->dialogPrints = false;
        platform().printing = fake;
        setPrinter({.mainPrinterName = c.storedName, .mainPrinterUrl = c.storedUrl});

        // The receipt has no dialog to turn to, so its result says directly whether a printer was
        // found.
        EXPECT_EQ(printReceipt(), !c.printedTo.isEmpty());
        EXPECT_EQ(printInvoice(), !c.printedTo.isEmpty());  // the user cancels the dialog
        const QList<FakePrintingService::Job> jobs = fake->jobs();
        if (c.printedTo.isEmpty()) {
            EXPECT_TRUE(jobs.isEmpty());
            ASSERT_EQ(fake->dialogJobs().size(), 1);  // the invoice only
            EXPECT_EQ(fake->dialogJobs()[0].jobName, u"INV-20260419-0007-invoice"_s);
        } else {
            ASSERT_EQ(jobs.size(), 2);
            EXPECT_EQ(jobs[0].printerName, c.printedTo);
            EXPECT_EQ(jobs[1].printerName, c.printedTo);
        }
    }
}

TEST_F(SalesPrinting, WithoutADirectPrintTheReceiptFailsAndTheOthersOpenTheDialog) {
    struct Case {
        const char* name;
        std::function<void(FakePrintingService&)> script;
    };
    // Each script breaks a different step: the answer to whether printers can be listed, that
    // question itself by throwing, the listing, and the printing of the job. The outcome must be
    // the same for all four.
    const Case cases[] = {
        {"cannot list printers", [](FakePrintingService& f) { f.canList = false; }},
        {"cannot say whether it can list", [](FakePrintingService& f) { f.canListThrows = true; }},
        {"listing fails", [](FakePrintingService& f) { f.listingFailure = "no scheduler"; }},
        {"the printer refuses the job", [](FakePrintingService& f) { f.acceptJobs = false; }},
    };
    for (const Case& c : cases) {
        // Each failure runs twice because the dialog's result is the user's choice, and the ticket
        // and the invoice must pass it on.
        for (const bool userPrints : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (userPrints ? ", printed" : ", cancelled"));
            auto fake = std::make_shared<FakePrintingService>();
            fake->printers = printing->printers;
            fake->dialogPrints = userPrints;
            // Runs last so that it can override what was set on the fake above.
            c.script(*fake);
            platform().printing = fake;

            EXPECT_FALSE(printReceipt());
            EXPECT_TRUE(fake->dialogJobs().isEmpty());
            // A dialog the user cancelled printed nothing.
            EXPECT_EQ(printKitchen(), userPrints);
            EXPECT_EQ(printInvoice(), userPrints);
            const QList<FakePrintingService::Job> dialogs = fake->dialogJobs();
            ASSERT_EQ(dialogs.size(), 2);
            EXPECT_EQ(dialogs[0].jobName, u"INV-20260419-0007-kitchen"_s);
            EXPECT_EQ(dialogs[1].jobName, u"INV-20260419-0007-invoice"_s);
            EXPECT_NEAR(PdfPageRenderer(dialogs[0].pdf).pageSize(0).width(), 226.77, 0.005);
            EXPECT_NEAR(PdfPageRenderer(dialogs[1].pdf).pageSize(0).width(), 595.28, 0.005);
            // Must hold in the refusing row too, where a printer was found but took no job.
            EXPECT_TRUE(fake->jobs().isEmpty());
        }
    }
}

TEST_F(SalesPrinting, NothingPrintsWithoutAPrintingService) {
    platform().printing = nullptr;
    // Without a service there is no dialog either, so the ticket and the invoice report failure
    // just as the receipt does.
    EXPECT_FALSE(printReceipt());
    EXPECT_FALSE(printKitchen());
    EXPECT_FALSE(printInvoice());
}

TEST_F(SalesPrinting, TheLogoIsTheStoreOwnOnlyWhenChosenAndPresent) {
    // Its size differs from the brand icon's, so the pixel size of the image in the PDF is enough
    // to tell which logo was drawn.
    QImage own(40, 20, QImage::Format_RGB32);
    own.fill(Qt::red);
    const QString ownPath = env.path(u"logo.png"_s);
    ASSERT_TRUE(own.save(ownPath));
    // 44 / 72 x 300 gives 183.3, hence 183 pixels a side.
    const QSize brand(183, 183);  // the 256-pixel brand icon at 300 dots an inch over 44 points

    // There are three outcomes: the store's own logo, the brand icon when the logo is switched off
    // or its path is blank, and no image when a path is set but nothing is found there. A missing
    // logo does not stop the print.
    const struct {
        const char* name;
        bool showLogo;
        QString logoPath;
        QList<QSize> images;
    } cases[] = {
        {"own logo", true, ownPath, {QSize(40, 20)}},
        {"own logo switched off", false, ownPath, {brand}},
        {"no logo path", true, u"  "_s, {brand}},
        {"logo file gone", true, env.path(u"gone.png"_s), {}},
        {"unknown asset", true, u"asset:assets/branding/none.png"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDesign({.showLogo = c.showLogo});
        setStore({.logoPath = c.logoPath});
        ASSERT_TRUE(printReceipt());
        // The record grows with each case, so the receipt just printed is the last job.
        EXPECT_EQ(pdfImages(printing->jobs().last().pdf), c.images);
    }
}

TEST_F(SalesPrinting, ALogoThatCannotBeReadStopsThePrintWithoutADialog) {
    const QString notAnImage = env.path(u"logo.txt"_s);
    QFile file(notAnImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not an image") > 0);
    // Closing writes out the buffered text, so the service finds it when it opens the path.
    file.close();
    // A file that is there but fails every read.
    for (const QString& path : {notAnImage, u"/proc/self/mem"_s}) {
        SCOPED_TRACE(path.toStdString());
        setStore({.logoPath = path});
        EXPECT_FALSE(printReceipt());
        EXPECT_FALSE(printKitchen());
        EXPECT_FALSE(printInvoice());
        // Unlike a missing file, a logo that is there but cannot be read fails the whole document.
        // It fails before a printer or the dialog is asked, so both records stay empty, even for
        // the two documents that otherwise turn to the dialog.
        EXPECT_TRUE(printing->jobs().isEmpty());
        EXPECT_TRUE(printing->dialogJobs().isEmpty());
    }
}

TEST_F(SalesPrinting, TheFooterIsTheFirstStoredTextThatIsNotBlank) {
    // All four sources are filled at the start, so each step can blank the current winner and
    // uncover the next.
    setPrinter({.receiptFooter = u"Printer footer"_s});
    setDesign({.footerText = u"Design footer"_s});
    setStore({.footerNote = u"Store note"_s, .invoiceMessage = u"Store message"_s});
    // The steps build on each other and cannot be reordered: each leaves its change in the store.
    // The last one blanks the only text left, and its null means that no footer may appear.
    const struct {
        std::function<void()> change;
        const char* shown;
    } steps[] = {
        {[] {}, "Printer footer"},
        {[this] { setPrinter({.receiptFooter = u"   "_s}); }, "Design footer"},
        {[this] { setDesign({.footerText = u""_s}); }, "Store message"},
        {[this] { setStore({.invoiceMessage = u"\t"_s}); }, "Store note"},
        {[this] { setStore({.footerNote = u" "_s}); }, nullptr},
    };
    const QStringList all{u"Printer footer"_s, u"Design footer"_s, u"Store message"_s,
                          u"Store note"_s};
    for (const auto& step : steps) {
        step.change();
        ASSERT_TRUE(printReceipt());
        ASSERT_TRUE(printKitchen());
        ASSERT_TRUE(printInvoice());
        const QList<FakePrintingService::Job> jobs = printing->jobs();
        // Each step adds three jobs, so the last three are its receipt, ticket and invoice: after
        // the second step there are six and mid(3) skips those of the first.
        for (const FakePrintingService::Job& job : jobs.mid(jobs.size() - 3)) {
            const QString text = pdfText(job.pdf);
            for (const QString& footer : all) {
                // All four texts are looked for on each document, so a second footer beside the
                // right one fails as surely as a missing one.
                EXPECT_EQ(text.contains(footer), step.shown && footer == QLatin1String(step.shown))
                    << job.jobName.toStdString() << ": " << footer.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace dovrel::test
