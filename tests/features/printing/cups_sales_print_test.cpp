#include "core/platform/cups_printing_service.h"
#include "core/platform/pdf_page_renderer.h"
#include "sales_print_fixture.h"
#include "support/private_cups_server.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cups/cups.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The PDF without its creation time, which differs between two builds of the same document.
QByteArray timeless(QByteArray pdf) {
    static const QRegularExpression created(u"/CreationDate \\(D:[^)]*\\)"_s);
    return QString::fromLatin1(pdf).remove(created).toLatin1();
}

// One attribute of a job of the private scheduler as CUPS writes it; empty when the job lacks it.
QString jobAttribute(int jobId, const char* name) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/printers/Counter");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString value;
    if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
        char text[256];
        ippAttributeString(attribute, text, sizeof text);
        value = QString::fromUtf8(text);
    }
    ippDelete(response);
    return value;
}

// A queue of a private CUPS scheduler whose device writes every byte it receives to a file.
class CupsSalesPrinting : public SalesPrintTest {
protected:
    void SetUp() override {
        SalesPrintTest::SetUp();
        if (!PrivateCupsServer::available()) GTEST_SKIP() << "the CUPS scheduler is not installed";
        server = std::make_unique<PrivateCupsServer>();
        ASSERT_TRUE(server->isRunning());
        ASSERT_TRUE(device.listen(QHostAddress::LocalHost));
        received.setFileName(env.path(u"received.pdf"_s));
        ASSERT_TRUE(received.open(QIODevice::WriteOnly));
        QObject::connect(&device, &QTcpServer::newConnection, [this] {
            QTcpSocket* connection = device.nextPendingConnection();
            QObject::connect(connection, &QTcpSocket::readyRead,
                             [this, connection] { received.write(connection->readAll()); });
            QObject::connect(connection, &QTcpSocket::disconnected, [this] {
                received.close();
                closed = true;
            });
        });
        deviceUri = u"socket://127.0.0.1:%1"_s.arg(device.serverPort());
        ASSERT_TRUE(server->addRawQueue(u"Counter"_s, deviceUri));
        platform().printing = std::make_shared<CupsPrintingService>();
    }

    QByteArray receivedBytes() {
        QFile file(received.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<PrivateCupsServer> server;
    QTcpServer device;
    QFile received;
    QString deviceUri;
    bool closed = false;
};

TEST_F(CupsSalesPrinting, TheReceiptReachesTheCounterQueueAsTheBuiltPdf) {
    // Stored under an old queue name: the device address finds the queue.
    setPrinter({.mainPrinterName = u"Old counter"_s, .mainPrinterUrl = deviceUri});
    const QByteArray built = service().buildReceiptPdf(u"الفرع الرئيسي"_s, sampleSale());

    ASSERT_TRUE(printReceipt());
    ASSERT_TRUE(QTest::qWaitFor([this] { return closed; }, 30000));

    const QByteArray printed = receivedBytes();
    ASSERT_TRUE(printed.startsWith("%PDF-"));
    EXPECT_EQ(timeless(printed), timeless(built));
    const PdfPageRenderer pages(printed);
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_NEAR(pages.pageSize(0).width(), 226.77, 0.005);

    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Counter", 0, CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(jobs[0].title, "INV-20260419-0007-thermal");
    const int jobId = jobs[0].id;
    cupsFreeJobs(count, jobs);

    // The job carries the roll's width and the receipt's length, unscaled, so the printer cuts
    // at the receipt's end instead of fitting it onto a default page.
    const QString size = u"Custom.%1x%2"_s.arg(pages.pageSize(0).width(), 0, 'f', 2)
                             .arg(pages.pageSize(0).height(), 0, 'f', 2);
    EXPECT_GT(pages.pageSize(0).height(), 0);
    EXPECT_EQ(jobAttribute(jobId, "media"), size);
    EXPECT_EQ(jobAttribute(jobId, "PageSize"), size);
    EXPECT_EQ(jobAttribute(jobId, "print-scaling"), u"none"_s);
}

TEST_F(CupsSalesPrinting, AReceiptForAPrinterThatIsNotListedIsNotSent) {
    setPrinter({.mainPrinterName = u"Bar"_s, .mainPrinterUrl = u"socket://127.0.0.1:1"_s});
    EXPECT_FALSE(printReceipt());
    QTest::qWait(200);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(receivedBytes().isEmpty());
}

}  // namespace
}  // namespace dovrel::test
