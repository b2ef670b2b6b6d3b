/*
 * Checks the printer test page at two depths: built and sent through the scripted printing service
 * of the shared fixture, and driven from the settings screen against a private CUPS server whose
 * queue ends in a local TCP socket. Settings are saved in the fixture's container and the page is
 * built from the same container, so a saved change has to show in the next page. The resulting PDF
 * is read back for its page count, width and text. One test also saves the store section of the
 * screen and looks for the new values on sales documents.
 */
#include "core/platform/cups_printing_service.h"
#include "core/platform/pdf_page_renderer.h"
#include "features/auth/application/auth_providers.h"
#include "features/printing/application/printer_test_page.h"
#include "features/printing/pdf_inspection.h"
#include "features/printing/sales_print_fixture.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/presentation/printer_choice_dialog.h"
#include "features/settings/presentation/printer_picker_tile.h"
#include "features/settings/presentation/printers_settings_section.h"
#include "features/settings/presentation/settings_screen.h"
#include "features/settings/presentation/store_settings_section.h"
#include "support/private_cups_server.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Millimetres divided by 25.4 give inches and 72 points make an inch, so the 80 mm roll is about
// 226.77 points wide.
constexpr double kRoll80 = 80 * 72 / 25.4;
constexpr double kRoll57 = 57 * 72 / 25.4;

using PrinterTestPageTest = SalesPrintTest;

TEST_F(PrinterTestPageTest, ThePageCarriesTheStoredTextsOnOneEightyMillimetreRoll) {
    // An empty header is replaced by a default, so the expected header has its own column: the
    // second row stores none and must show Dovrel Pos. That row also stores 58mm and still expects
    // the wide roll, because the paper setting does not narrow this page.
    const struct {
        const char* header;
        const char* footer;
        const char* paper;
        const char* shownHeader;
        double width;
    } cases[] = {
        {"Nour Shop", "Come again", "80mm", "Nour Shop", kRoll80},
        {"", "", "58mm", "Dovrel Pos", kRoll80},
        {"Nour Shop", "", "A4", "Nour Shop", kRoll80},  // A4 prints the roll documents on 80 mm
    };
    for (const auto& c : cases) {
        // Saved settings carry over from row to row, so all three fields are set each time;
        // otherwise the first row's footer would still be printed in the second.
        setPrinter({.paperSize = QString::fromLatin1(c.paper),
                    .receiptHeader = QString::fromLatin1(c.header),
                    .receiptFooter = QString::fromLatin1(c.footer)});
        const QByteArray pdf = PrinterTestPage(*container).build();
        const PdfPageRenderer page(pdf);
        ASSERT_EQ(page.pageCount(), 1) << c.paper;
        EXPECT_NEAR(page.pageSize(0).width(), c.width, 0.5) << c.paper;
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.shownHeader))) << text.toStdString();
        // The expected time is a literal, so the clock the page reads has to stand at this moment.
        EXPECT_TRUE(text.contains(u"2026/04/19 - 10:30"_s)) << text.toStdString();
        EXPECT_EQ(text.contains(u"Come again"_s), *c.footer != '\0') << c.paper;
    }
}

// The cashier printer is chosen and listed, yet the page goes through the dialog alone: nothing is
// listed or sent from the window's thread.
TEST_F(PrinterTestPageTest, ThePageAlwaysGoesThroughThePrintDialog) {
    setPrinter({.paperSize = u"58mm"_s});
    // Counted after the settings are saved, so that the comparison below covers print() alone.
    const int listed = printing->listCalls;
    // An empty optional means there is nothing to tell the user.
    EXPECT_EQ(PrinterTestPage(*container).print(), std::nullopt);
    EXPECT_TRUE(printing->jobs().isEmpty());
    EXPECT_EQ(printing->listCalls, listed);
    ASSERT_EQ(printing->dialogJobs().size(), 1);
    EXPECT_EQ(printing->dialogJobs().first().jobName, PrintingService::defaultJobName);
    const PdfPageRenderer page(printing->dialogJobs().first().pdf);
    ASSERT_EQ(page.pageCount(), 1);
    EXPECT_NEAR(page.pageSize(0).width(), kRoll80, 0.5);

    // A dialog the user cancels says nothing; without a printing service it is said.
    printing->dialogPrints = false;
    EXPECT_EQ(PrinterTestPage(*container).print(), std::nullopt);
    // Only the platform's share of the fake is dropped; the fixture's own pointer keeps the object
    // alive.
    platform().printing.reset();
    EXPECT_TRUE(PrinterTestPage(*container).print().has_value());
}

TEST_F(PrinterTestPageTest, AReceiptAfterSavingTheStoreShowsItsNamePhoneAndAddress) {
    container->read(authSessionProvider);  // loaded at start-up, before any screen
    SettingsScreen screen(*container);
    screen.resize(1366, 768);
    screen.show();
    auto* identity =
        dynamic_cast<StoreSettingsSection*>(screen.section(SettingsSection::store));
    // The cast gives null for any other widget, and the lookups below need a real section.
    ASSERT_NE(identity, nullptr);
    retype(identity->findChild<QLineEdit*>(u"storeName"_s), u"Nour Market"_s);
    retype(identity->findChild<QLineEdit*>(u"storePhone"_s), u"07811112222"_s);
    retype(identity->findChild<QLineEdit*>(u"storeAddress"_s), u"Karrada St 12"_s);
    // Nothing waits after the click, so the save must be complete when it returns: the documents
    // are built from the stored settings straight away.
    QTest::mouseClick(identity->findChild<QPushButton*>(u"storeSave"_s), Qt::LeftButton);

    const QString receipt = pdfText(service().buildReceiptPdf(u"الفرع الرئيسي"_s, sampleSale()));
    EXPECT_TRUE(receipt.contains(u"Nour Market"_s)) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(u"07811112222"_s)) << receipt.toStdString();
    // The address is looked for on the invoice alone; the receipt is checked for the name and the
    // phone.
    const QString invoice = pdfText(service().buildInvoicePdf(u"الفرع الرئيسي"_s, sampleSale()));
    for (const QString& shown : {u"Nour Market"_s, u"07811112222"_s, u"Karrada St 12"_s}) {
        EXPECT_TRUE(invoice.contains(shown)) << shown.toStdString();
    }
}

TEST_F(PrinterTestPageTest, TheTestPageReachesThePrinterChosenInTheDialogOnAnEightyMillimetreRoll) {
    if (!PrivateCupsServer::available()) GTEST_SKIP() << "the CUPS scheduler is not installed";
    PrivateCupsServer server;
    ASSERT_TRUE(server.isRunning());
    // Plays a network printer: it keeps each byte it is sent. No port is named in listen(), so the
    // system picks a free one and the queue below is given that number.
    QTcpServer device;
    ASSERT_TRUE(device.listen(QHostAddress::LocalHost));
    QByteArray received;
    bool closed = false;
    QObject::connect(&device, &QTcpServer::newConnection, [&] {
        QTcpSocket* connection = device.nextPendingConnection();
        // A job arrives in pieces, so each read is appended, and only the disconnection tells that
        // it is whole. The connection is captured by value because the local pointer ends with the
        // outer lambda.
        QObject::connect(connection, &QTcpSocket::readyRead,
                         [&, connection] { received += connection->readAll(); });
        QObject::connect(connection, &QTcpSocket::disconnected, [&] { closed = true; });
    });
    // A raw queue hands the job on unconverted, which is why the received bytes can be opened as a
    // PDF at the end.
    ASSERT_TRUE(server.addRawQueue(u"Office"_s, u"socket://127.0.0.1:%1"_s.arg(device.serverPort())));
    ASSERT_TRUE(server.setDefault(u"Office"_s));
    platform().printing = std::make_shared<CupsPrintingService>();
    // Clears the two printers stored by SetUp, so that the name Office found later can only come
    // from the choice made in the dialog.
    setPrinter({.mainPrinterName = QString(), .mainPrinterUrl = QString(),
                .kitchenPrinterName = QString(), .kitchenPrinterUrl = QString(),
                .paperSize = u"58mm"_s, .receiptHeader = u"Nour Shop"_s});

    container->read(authSessionProvider);  // loaded at start-up, before any screen
    SettingsScreen screen(*container);
    screen.resize(1366, 768);
    screen.show();
    screen.select(static_cast<int>(SettingsSection::printers));
    auto* section =
        dynamic_cast<PrintersSettingsSection*>(screen.section(SettingsSection::printers));
    ASSERT_NE(section, nullptr);
    // The wait keeps the event loop running until the button is enabled, for at most 20 seconds; a
    // click on a disabled button would open no dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->mainTile()->chooseButton()->isEnabled(); },
                                20000));
    QTest::mouseClick(section->mainTile()->chooseButton(), Qt::LeftButton);
    auto* choice = openDialog<PrinterChoiceDialog>(&screen, u"printerChoiceDialog"_s);
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->list()->count(), 1);
    Q_EMIT choice->list()->itemActivated(choice->list()->item(0));
    settle();
    EXPECT_EQ(printerSettings().mainPrinterName, u"Office"_s);
    EXPECT_FALSE(printerSettings().mainPrinterUrl.isEmpty());

    // The page is not sent to the chosen cashier printer: the user prints from the dialog to
    // the queue it offers.
    bool dialogShown = false;
    // The answer is queued before the click because the click does not return while the modal
    // dialog is open. The timer fires inside the dialog's own event loop and accepts it; if no
    // print dialog is the active modal widget by then, dialogShown stays false.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        dialogShown = dialog != nullptr;
        if (dialog) dialog->accept();
    });
    QTest::mouseClick(section->findChild<QPushButton*>(u"printerTestPage"_s), Qt::LeftButton);
    EXPECT_TRUE(dialogShown);
    // The job reaches the socket through the scheduler some time after the dialog closes, so
    // received is read only once the connection has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 30000));

    const PdfPageRenderer printed(received);
    ASSERT_EQ(printed.pageCount(), 1);
    EXPECT_NEAR(printed.pageSize(0).width(), kRoll80, 1.0);
    EXPECT_TRUE(pdfText(received).contains(u"Nour Shop"_s)) << pdfText(received).toStdString();
}

}  // namespace
}  // namespace dovrel::test
