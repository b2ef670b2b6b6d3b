/*
 * Exercises printing with a dialog from end to end: documents drawn here go through the print
 * service, and what comes out is rendered again and measured. Pages carry marks that reveal their
 * number, either a black share of the height or a count of bars, so page choice, order and copies
 * can be read from the result. Tests that need a real queue start a private CUPS scheduler whose
 * queues point at sockets in this process, and skip when it is not installed. As the dialogs block
 * their caller, whenModal() has to be armed before the call that opens one.
 */
#include "core/platform/cups_printing_service.h"
#include "core/platform/pdf_page_renderer.h"
#include "core/platform/pdf_preview_dialog.h"
#include "core/platform/print_dialog_choices.h"
#include "core/platform/printing_error.h"
#include "support/private_cups_server.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLocalServer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Three pages of 200 x 300 points, page n drawn by `draw(painter, n)`.
QByteArray threePagesDrawnBy(const std::function<void(QPainter&, int)>& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so the drawing coordinates match the 200
    // x 300 page.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSize(200, 300), QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int n = 1; n <= 3; ++n) {
        // The writer starts with its first page open, so a new one is asked for from the second
        // on.
        if (n > 1) writer.newPage();
        draw(painter, n);
    }
    // The document is complete once the painter ends; bytes taken earlier would lack the end of
    // the PDF.
    painter.end();
    return bytes;
}

// Page n is black over its top n quarters.
QByteArray threePages() {
    return threePagesDrawnBy([](QPainter& painter, int n) {
        // Page 2, for example, is black down to 300 * 2 / 4 = 150, half of its height.
        painter.fillRect(QRectF(0, 0, 200, 300 * n / 4.0), Qt::black);
    });
}

// The share of the page, from the top, that is black.
double blackShare(const QImage& page) {
    // Samples the middle column alone, which is enough because the black area spans the full
    // width.
    int rows = 0;
    for (int y = 0; y < page.height(); ++y) {
        if (qGray(page.pixel(page.width() / 2, y)) < 128) ++rows;
    }
    return double(rows) / page.height();
}

// Page n shows n black bars across its width.
QByteArray barPages() {
    return threePagesDrawnBy([](QPainter& painter, int n) {
        for (int bar = 0; bar < n; ++bar) {
            // Bars start at 30, 90 and 150 with gaps of 30 between them, so they remain separate
            // when a page is scaled or moved.
            painter.fillRect(QRectF(0, 30 + 60 * bar, 200, 30), Qt::black);
        }
    });
}

// Each page's bars, wherever on its paper the page was put, over every document received.
QList<int> barsPerPage(const QByteArray& received) {
    QList<int> bars;
    // One connection after another may have added a document, so the bytes are split at each
    // "%PDF" mark. Anything before the first mark is skipped, and the last document runs to the
    // end of the data.
    for (qsizetype at = received.indexOf("%PDF"); at >= 0;) {
        const qsizetype next = received.indexOf("%PDF", at + 1);
        const PdfPageRenderer document(received.mid(at, next < 0 ? -1 : next - at));
        for (int i = 0; i < document.pageCount(); ++i) {
            const QImage page = document.render(i, 36);
            int count = 0;
            bool inBar = false;
            for (int y = 0; y < page.height(); ++y) {
                bool dark = false;
                // One dark pixel makes the row dark, so a bar is found even where the page covers
                // only part of its paper.
                for (int x = 0; x < page.width() && !dark; ++x) {
                    dark = qGray(page.pixel(x, y)) < 128;
                }
                // Counts the step from light to dark, so a bar many rows high adds one.
                count += dark && !inBar;
                inBar = dark;
            }
            bars << count;
        }
        at = next;
    }
    return bars;
}

// A printer's socket on this machine, keeping what the jobs send it.
class Device {
public:
    Device() {
        // No port is given, so the system picks a free one; uri() is valid once this has run.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* connection = server_.nextPendingConnection();
            QObject::connect(connection, &QTcpSocket::readyRead,
                             [this, connection] { received += connection->readAll(); });
        });
    }
    QString uri() const { return u"socket://127.0.0.1:%1"_s.arg(server_.serverPort()); }

    // Data from successive connections runs together here until a test clears it.
    QByteArray received;

private:
    QTcpServer server_;
};

// Runs `act` on the first modal window that opens.
void whenModal(std::function<void(QWidget*)> act) {
    // The timer has no parent because it must outlive this call; it deletes itself once it has
    // found a window.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before `act` runs, since `act` may process events itself and a live timer
            // would then call it a second time.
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
    // Bytes that are no PDF give a null image and a page count of zero rather than an exception.
    EXPECT_TRUE(PdfPageRenderer("not a pdf").render(0, 72).isNull());
    EXPECT_EQ(PdfPageRenderer("not a pdf").pageCount(), 0);

    const struct {
        // An empty range set stands for the whole document, giving shares of 0.25, 0.5 and 0.75.
        // With page 2 alone the output is one page that is half black.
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
        // Full page and a paper of the source's own size leave no margins or scaling, so the black
        // shares can be compared directly.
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
        // The job name passed to printWithDialog() has to reach the printer the dialog works on.
        EXPECT_EQ(dialog->printer()->docName(), u"INV-1-invoice"_s);
        dialog->reject();
    });
    EXPECT_FALSE(printing.printWithDialog(threePages(), u"INV-1-invoice"_s));
    // Shows that the false result came from the rejected dialog and not from a dialog that never
    // opened.
    EXPECT_TRUE(shown);
}

// A failure throws: only a closed dialog gives false, which its callers leave unsaid.
TEST(CupsPrintDialog, BytesThatAreNoPdfOpenNoWindow) {
    CupsPrintingService printing;
    EXPECT_THROW(printing.printWithDialog("%PDF-1.4 broken", u"job"_s), PrintingError);
    // Preview reports unreadable bytes by returning false, where the print call above throws.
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
        // The backend's disconnect marks the end of the job's data, so the received bytes are read
        // after it.
        QObject::connect(connection, &QTcpSocket::disconnected, [&] { closed = true; });
    });
    ASSERT_TRUE(
        server.addRawQueue(u"Office"_s, u"socket://127.0.0.1:%1"_s.arg(device.serverPort())));
    // The dialog below is accepted untouched, so the job goes to whichever queue is the default.
    ASSERT_TRUE(server.setDefault(u"Office"_s));

    CupsPrintingService printing;
    whenModal([](QWidget* modal) { qobject_cast<QPrintDialog*>(modal)->accept(); });
    ASSERT_TRUE(printing.printWithDialog(threePages(), u"INV-2-kitchen"_s));
    // The print call returns before the data has necessarily reached the device, so the test waits
    // for the connection to close.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 30000));

    const PdfPageRenderer printed(received);
    ASSERT_EQ(printed.pageCount(), 3);
    // Index 2 is the third page, black over three quarters of its height.
    EXPECT_NEAR(blackShare(printed.render(2, 72)), 0.75, 0.02);
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Office", 0, CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(jobs[0].title, "INV-2-kitchen");
    cupsFreeJobs(count, jobs);
}

// What the dialog was given is what prints: the pages of its range and its copies, whether the
// queue's driver cuts them or the queue hands its device the bytes as they come. A queue
// without a driver gets the chosen pages on the document's own paper.
TEST(CupsPrintDialog, TheQueueGetsThePagesAndCopiesChosenInTheDialog) {
    if (!PrivateCupsServer::available()) GTEST_SKIP() << "the CUPS scheduler is not installed";
    PrivateCupsServer server;
    ASSERT_TRUE(server.isRunning());
    Device labels;
    Device office;
    ASSERT_TRUE(server.addRawQueue(u"Labels"_s, labels.uri()));
    if (!server.addDriverQueue(u"Office"_s, office.uri())) {
        GTEST_SKIP() << "the generic PDF driver is not installed";
    }
    const struct {
        const char* queue;
        int from;  // 0: every page
        int to;
        int copies;
        // The bar count equals the page number, so {2, 3, 2, 3} reads as pages 2 and 3 printed
        // twice in collated order.
        QList<int> bars;
    } cases[] = {
        {"Labels", 2, 2, 1, {2}},
        {"Labels", 0, 0, 2, {1, 2, 3, 1, 2, 3}},
        {"Office", 2, 2, 1, {2}},
        {"Office", 2, 3, 2, {2, 3, 2, 3}},
    };
    CupsPrintingService printing;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.queue << " " << c.from << "-" << c.to << " x"
                                        << c.copies);
        const QString queue = QString::fromLatin1(c.queue);
        Device& device = queue == u"Labels"_s ? labels : office;
        // The two devices serve several cases, and pages left from an earlier one would be counted
        // again.
        device.received.clear();
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            // The controls are found by the object names inside Qt's own print dialog, so this
            // depends on Qt keeping those names.
            dialog->findChild<QComboBox*>(u"printers"_s)->setCurrentText(queue);
            // Leaving the range controls alone keeps the dialog's initial choice of all pages.
            if (c.from > 0) {
                dialog->findChild<QRadioButton*>(u"printRange"_s)->setChecked(true);
                dialog->findChild<QSpinBox*>(u"from"_s)->setValue(c.from);
                dialog->findChild<QSpinBox*>(u"to"_s)->setValue(c.to);
            }
            dialog->findChild<QSpinBox*>(u"copies"_s)->setValue(c.copies);
            dialog->accept();
        });
        ASSERT_TRUE(printing.printWithDialog(barPages(), u"labels"_s));
        (void)QTest::qWaitFor([&] { return barsPerPage(device.received) == c.bars; }, 30000);
        // Compared once more after the wait, so that a timeout reports the bars that did arrive.
        EXPECT_EQ(barsPerPage(device.received), c.bars);
        // Here the chosen page was cut out without a driver, and the new document must keep the
        // 200 x 300 point paper, give or take a point.
        if (queue == u"Labels"_s && c.from > 0) {
            const PdfPageRenderer cut(device.received.mid(device.received.indexOf("%PDF")));
            EXPECT_NEAR(cut.pageSize(0).width(), 200, 1);
            EXPECT_NEAR(cut.pageSize(0).height(), 300, 1);
        }
    }
}

// The dialog's job goes to the print server on a worker while the dialog stays open and busy:
// its events run, closing it does not end it, and it closes once the server answered. A server that
// went away fails the print.
TEST(CupsPrintDialog, TheDialogStaysBusyAndAnsweringWhileTheServerTakesTheJob) {
    if (!PrivateCupsServer::available()) GTEST_SKIP() << "the CUPS scheduler is not installed";
    PrivateCupsServer server;
    ASSERT_TRUE(server.isRunning());
    Device device;
    ASSERT_TRUE(server.addRawQueue(u"Office"_s, device.uri()));
    ASSERT_TRUE(server.setDefault(u"Office"_s));
    // A server that takes the connection and never answers.
    QTemporaryDir dir;
    // Held by pointer so that the test can make the server disappear in the middle of the job.
    auto silent = std::make_unique<QLocalServer>();
    ASSERT_TRUE(silent->listen(dir.filePath(u"silent.sock"_s)));

    CupsPrintingService printing;
    bool busy = false;
    bool stayedAfterClose = false;
    whenModal([&](QWidget* modal) {
        // Changed once the dialog is already open: it has listed its queues from the working
        // scheduler, and the job that follows goes to the silent server.
        qputenv("CUPS_SERVER", silent->fullServerName().toUtf8());
        qobject_cast<QPrintDialog*>(modal)->accept();
        // printWithDialog() is still blocking here, so these timers firing at all proves that
        // events run while the job is being sent.
        QTimer::singleShot(200, [&, modal] {
            // Busy means that the dialog is still the active modal window but takes no input.
            busy = QApplication::activeModalWidget() == modal && !modal->isEnabled();
            modal->close();
            QTimer::singleShot(100, [&, modal] {
                // Looked at 100 ms after the close request, so a dialog that had given way to it
                // would be gone by now.
                stayedAfterClose = QApplication::activeModalWidget() == modal;
                silent.reset();  // the server goes: the job fails
            });
        });
    });
    // The job fails on the worker, yet the error has to come out of this blocking call as an
    // exception.
    EXPECT_THROW(printing.printWithDialog(threePages(), u"INV-3-invoice"_s), PrintingError);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(stayedAfterClose);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The server is asked for what the dialog says: the range, the copies and their order, the
// sides, the dialog's own options, and the document's own paper unless another was picked.
TEST(PrintDialogChoices, TheServerIsAskedForWhatTheDialogWasGiven) {
    const QSizeF roll(227, 600);
    const auto has = [](const QList<PrintJobOption>& options, const char* name, const char* value) {
        return options.contains(PrintJobOption{name, value});
    };
    // Choices with nothing but a queue set, as when a dialog is accepted unchanged.
    PrintDialogChoices plain;
    plain.queue = u"Counter"_s;
    EXPECT_TRUE(plain.keepsDocument());
    const QList<PrintJobOption> asIs = plain.serverOptions(roll);
    // The paper comes from the document's size in points, written with two decimals, and goes out
    // unscaled.
    EXPECT_TRUE(has(asIs, "media", "Custom.227.00x600.00"));
    EXPECT_TRUE(has(asIs, "print-scaling", "none"));
    EXPECT_TRUE(has(asIs, "sides", "one-sided"));
    // An unchanged dialog must not name pages or copies at all, not even with default values.
    for (const PrintJobOption& option : asIs) {
        EXPECT_NE(option.first, "page-ranges");
        EXPECT_NE(option.first, "copies");
    }

    // Starts from the plain choices, so the differences in the result come from the fields set
    // below.
    PrintDialogChoices chosen = plain;
    chosen.pages.addRange(2, 3);
    chosen.pages.addPage(5);
    chosen.copies = 3;
    chosen.collate = false;
    chosen.duplex = QPrinter::DuplexLongSide;
    chosen.paperPoints = QSizeF(595, 842);
    chosen.paperName = "A4";
    chosen.dialogOptions = {{"page-set", "odd"}};
    // Once pages, copies or paper are changed, the document can no longer go out as it was.
    EXPECT_FALSE(chosen.keepsDocument());
    const QList<PrintJobOption> asked = chosen.serverOptions(roll);
    // Ranges are joined in the server's syntax: 2 to 3 and the single page 5 become "2-3,5".
    EXPECT_TRUE(has(asked, "page-ranges", "2-3,5"));
    EXPECT_TRUE(has(asked, "copies", "3"));
    EXPECT_TRUE(has(asked, "multiple-document-handling", "separate-documents-uncollated-copies"));
    EXPECT_TRUE(has(asked, "sides", "two-sided-long-edge"));
    // A picked paper is sent by its name and replaces the custom size, and scaling turns from
    // "none" to "fit" because the roll's 227 x 600 differs from the sheet.
    EXPECT_TRUE(has(asked, "media", "A4"));
    EXPECT_TRUE(has(asked, "print-scaling", "fit"));
    EXPECT_TRUE(has(asked, "page-set", "odd"));
    EXPECT_FALSE(has(asked, "media", "Custom.227.00x600.00"));
}

TEST(CupsPreview, ShowsEveryPageOnceRendered) {
    CupsPrintingService printing;
    // Starts at -1, so a preview that never opened can be told from one that showed no pages.
    int shownPages = -1;
    QString title;
    whenModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<PdfPreviewDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // Pages appear as they are rendered, so the wait keeps the dialog's events running until
        // all three are there.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->shownPages() == 3; }, 10000));
        // Copied out before reject(), because the dialog may be gone once preview() returns.
        shownPages = dialog->shownPages();
        dialog->reject();
    });
    EXPECT_TRUE(printing.preview(threePages(), u"معاينة الفاتورة"_s));
    EXPECT_EQ(shownPages, 3);
    EXPECT_EQ(title, u"معاينة الفاتورة"_s);
}

}  // namespace
}  // namespace dovrel::test
