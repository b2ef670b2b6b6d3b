#include "core/platform/cups_printing_service.h"
#include "core/platform/pdf_page_renderer.h"
#include "core/platform/pdf_preview_dialog.h"
#include "core/platform/printing_error.h"
#include "support/private_cups_server.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <functional>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Three pages of 200 x 300 points; page n is black over its top n quarters.
QByteArray threePages() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSize(200, 300), QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int n = 1; n <= 3; ++n) {
        if (n > 1) writer.newPage();
        painter.fillRect(QRectF(0, 0, 200, 300 * n / 4.0), Qt::black);
    }
    painter.end();
    return bytes;
}

// The share of the page, from the top, that is black.
double blackShare(const QImage& page) {
    int rows = 0;
    for (int y = 0; y < page.height(); ++y) {
        if (qGray(page.pixel(page.width() / 2, y)) < 128) ++rows;
    }
    return double(rows) / page.height();
}

// Runs `act` on the first modal window that opens.
void whenModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(20);
}

TEST(PdfPageRenderer, PrintsTheChosenPagesFittedToThePaper) {
    const PdfPageRenderer source(threePages());
    ASSERT_EQ(source.pageCount(), 3);
    EXPECT_EQ(source.pageSize(2), QSizeF(200, 300));
    EXPECT_TRUE(PdfPageRenderer("not a pdf").render(0, 72).isNull());
    EXPECT_EQ(PdfPageRenderer("not a pdf").pageCount(), 0);

    const struct {
        QPageRanges ranges;
        QList<double> shares;
    } cases[] = {{{}, {0.25, 0.5, 0.75}},
                 {[] {
                      QPageRanges r;
                      r.addPage(2);
                      return r;
                  }(),
                  {0.5}}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(u"out.pdf"_s));
        printer.setFullPage(true);
        printer.setPageSize(
            QPageSize(QSizeF(200, 300), QPageSize::Point, QString(), QPageSize::ExactMatch));
        printer.setPageRanges(c.ranges);
        ASSERT_TRUE(source.printTo(printer));

        QFile out(dir.filePath(u"out.pdf"_s));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        const PdfPageRenderer printed(out.readAll());
        ASSERT_EQ(printed.pageCount(), c.shares.size());
        for (int i = 0; i < printed.pageCount(); ++i) {
            EXPECT_NEAR(blackShare(printed.render(i, 72)), c.shares[i], 0.02) << i;
        }
    }
}

TEST(CupsPrintDialog, ACancelledDialogPrintsNothing) {
    CupsPrintingService printing;
    bool shown = false;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 3);
        EXPECT_EQ(dialog->printer()->docName(), u"INV-1-invoice"_s);
        dialog->reject();
    });
    EXPECT_FALSE(printing.printWithDialog(threePages(), u"INV-1-invoice"_s));
    EXPECT_TRUE(shown);
}

// A failure throws: only a closed dialog gives false, which its callers leave unsaid.
TEST(CupsPrintDialog, BytesThatAreNoPdfOpenNoWindow) {
    CupsPrintingService printing;
    EXPECT_THROW(printing.printWithDialog("%PDF-1.4 broken", u"job"_s), PrintingError);
    EXPECT_FALSE(printing.preview("not a pdf", u"معاينة"_s));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(CupsPrintDialog, TheAcceptedDialogSendsThePagesToTheChosenQueue) {
    if (!PrivateCupsServer::available()) GTEST_SKIP() << "the CUPS scheduler is not installed";
    PrivateCupsServer server;
    ASSERT_TRUE(server.isRunning());
    QTcpServer device;
    ASSERT_TRUE(device.listen(QHostAddress::LocalHost));
    QByteArray received;
    bool closed = false;
    QObject::connect(&device, &QTcpServer::newConnection, [&] {
        QTcpSocket* connection = device.nextPendingConnection();
        QObject::connect(connection, &QTcpSocket::readyRead,
                         [&, connection] { received += connection->readAll(); });
        QObject::connect(connection, &QTcpSocket::disconnected, [&] { closed = true; });
    });
    ASSERT_TRUE(
        server.addRawQueue(u"Office"_s, u"socket://127.0.0.1:%1"_s.arg(device.serverPort())));
    ASSERT_TRUE(server.setDefault(u"Office"_s));

    CupsPrintingService printing;
    whenModal([](QWidget* modal) { qobject_cast<QPrintDialog*>(modal)->accept(); });
    ASSERT_TRUE(printing.printWithDialog(threePages(), u"INV-2-kitchen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 30000));

    const PdfPageRenderer printed(received);
    ASSERT_EQ(printed.pageCount(), 3);
    EXPECT_NEAR(blackShare(printed.render(2, 72)), 0.75, 0.02);
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Office", 0, CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(jobs[0].title, "INV-2-kitchen");
    cupsFreeJobs(count, jobs);
}

TEST(CupsPreview, ShowsEveryPageOnceRendered) {
    CupsPrintingService printing;
    int shownPages = -1;
    QString title;
    whenModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<PdfPreviewDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->shownPages() == 3; }, 10000));
        shownPages = dialog->shownPages();
        dialog->reject();
    });
    EXPECT_TRUE(printing.preview(threePages(), u"معاينة الفاتورة"_s));
    EXPECT_EQ(shownPages, 3);
    EXPECT_EQ(title, u"معاينة الفاتورة"_s);
}

}  // namespace
}  // namespace dovrel::test
