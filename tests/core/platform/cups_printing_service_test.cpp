/*
 * Runs the printing service against a private CUPS scheduler, and once against a server address
 * that does not answer. The fixture starts a scheduler for each test, so queues added in one are
 * not seen by another. Delivery is checked by a local TCP server that plays the printer and
 * collects the bytes sent to it.
 */
#include "core/platform/cups_printing_service.h"
#include "core/platform/printing_error.h"
#include "support/private_cups_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class CupsPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT here also keeps the test body from running, so tests may use
        // server unchecked.
        if (!PrivateCupsServer::available()) GTEST_SKIP() << "the CUPS scheduler is not installed";
        server = std::make_unique<PrivateCupsServer>();
        ASSERT_TRUE(server->isRunning());
    }

    std::unique_ptr<PrivateCupsServer> server;
    CupsPrintingService printing;
};

TEST_F(CupsPrinting, ListsQueuesByNameWithTheirDeviceAndTheDefault) {
    ASSERT_TRUE(printing.canListPrinters());
    EXPECT_TRUE(printing.listPrinters().isEmpty());

    // Added in reverse alphabetical order, so Counter coming first below proves sorting by name,
    // not by creation or default.
    ASSERT_TRUE(server->addRawQueue(u"Kitchen"_s, u"socket://127.0.0.1:9100"_s));
    ASSERT_TRUE(server->addRawQueue(u"Counter"_s, u"socket://127.0.0.1:9101"_s));
    ASSERT_TRUE(server->setDefault(u"Kitchen"_s));

    const QList<PrinterInfo> printers = printing.listPrinters();
    ASSERT_EQ(printers.size(), 2);
    EXPECT_EQ(printers[0].name, u"Counter"_s);
    EXPECT_EQ(printers[0].url, u"socket://127.0.0.1:9101"_s);
    EXPECT_FALSE(printers[0].isDefault);
    EXPECT_EQ(printers[1].name, u"Kitchen"_s);
    EXPECT_EQ(printers[1].url, u"socket://127.0.0.1:9100"_s);
    EXPECT_TRUE(printers[1].isDefault);
}

TEST_F(CupsPrinting, SendsThePdfToTheNamedQueueAsItIs) {
    QTcpServer device;
    // No port is given, so the system picks a free one; the queue's address below is built from
    // it.
    ASSERT_TRUE(device.listen(QHostAddress::LocalHost));
    QByteArray received;
    bool closed = false;
    QObject::connect(&device, &QTcpServer::newConnection, [&] {
        QTcpSocket* connection = device.nextPendingConnection();
        QObject::connect(connection, &QTcpSocket::readyRead,
                         [&, connection] { received += connection->readAll(); });
        // Data may arrive in several pieces, so the end of the connection marks the document as
        // complete.
        QObject::connect(connection, &QTcpSocket::disconnected, [&] { closed = true; });
    });
    ASSERT_TRUE(server->addRawQueue(
        u"Counter"_s, u"socket://127.0.0.1:%1"_s.arg(device.serverPort())));

    const QByteArray pdf = "%PDF-1.4\n% receipt 42\n%%EOF\n";
    EXPECT_TRUE(printing.printPdf(u"Counter"_s, pdf, u"receipt-42"_s, {}));
    // Waiting also processes events, which lets the socket lambdas above run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 30000));
    EXPECT_EQ(received, pdf);

    EXPECT_FALSE(printing.printPdf(u"Missing"_s, pdf, u"receipt-43"_s, {}));
}

TEST(CupsPrintingWithoutServer, ListingFailsWhenNoServerAnswers) {
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    // Clears the server name CUPS holds, so the next call reads the variable just set; the same
    // pair at the end undoes it for later tests.
    cupsSetServer(nullptr);
    CupsPrintingService printing;
    EXPECT_THROW(printing.listPrinters(), PrintingError);
    EXPECT_FALSE(printing.printPdf(u"Counter"_s, "%PDF-1.4", u"job"_s, {}));
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

}  // namespace
}  // namespace dovrel::test
