#include "core/platform/cups_printing_service.h"

#include "core/platform/pdf_page_renderer.h"
#include "core/platform/pdf_preview_dialog.h"
#include "core/platform/platform_log.h"
#include "core/platform/print_dialog_choices.h"
#include "core/platform/printing_error.h"
#include "core/services/background_pool.h"

#include <QApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QtConcurrent>

#include <cups/cups.h>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace dovrel {

namespace {

QString optionText(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

bool succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// The page the job is printed on: the format's size, with the document's first page filling in
// what the format leaves open (a roll's length is the receipt's). Empty when neither says.
QSizeF jobPageSize(const QByteArray& pdf, const PrintPageFormat& format) {
    QSizeF size = format.sizePoints;
    if (size.width() > 0 && size.height() > 0) return size;
    const QSizeF page = PdfPageRenderer(pdf).pageSize(0);
    if (size.width() <= 0) size.setWidth(page.width());
    if (size.height() <= 0) size.setHeight(page.height());
    return size.width() > 0 && size.height() > 0 ? size : QSizeF();
}

// libcups remembers the server per thread; pool threads live on, so each call asks the
// server that the environment names now.
void useCurrentServer() { cupsSetServer(nullptr); }

// Sends the PDF bytes to the queue as one job; true when the server took all of it.
bool sendPdf(const QString& queue, const QByteArray& pdf, const QString& jobName,
             const QList<PrintJobOption>& jobOptions) {
    const QByteArray printer = queue.toUtf8();
    const QByteArray title = jobName.toUtf8();
    int optionCount = 0;
    cups_option_t* options = nullptr;
    for (const auto& [name, value] : jobOptions) {
        optionCount = cupsAddOption(name.constData(), value.constData(), optionCount, &options);
    }
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), title.constData(),
                                  optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job <= 0) {
        qCWarning(logPlatform, "the printer %s refused the job: %s", printer.constData(),
                 cupsLastErrorString());
        return false;
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), job, title.constData(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    if (sent) {
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                                    static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE;
    }
    // Finishing also ends a document whose data did not all go out.
    sent = succeeded(cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData())) && sent;
    if (!sent) {
        qCWarning(logPlatform, "the job for %s could not be sent: %s", printer.constData(),
                 cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), job, 0);
    }
    return sent;
}

// A queue without a driver gives its device the bytes as they come: it cuts no pages and fits
// no paper. A queue the server cannot describe counts as one.
bool withoutDriver(const QString& queue) {
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) return true;
    const QString model = optionText(*dest, "printer-make-and-model");
    cupsFreeDests(1, dest);
    return model.isEmpty() || model == QLatin1String("Local Raw Printer");
}

// On a worker, with a document of the worker's own: the server prints the chosen pages on the
// chosen paper where it can; a file, or a queue without a driver, gets them drawn through the
// dialog's printer.
bool printChoices(QPrinter& printer, const QByteArray& pdf, const QString& jobName,
                  const PrintDialogChoices& choices, QSizeF documentPaper) {
    useCurrentServer();
    if (!choices.queue.isEmpty() &&
        (choices.keepsDocument() || !withoutDriver(choices.queue))) {
        return sendPdf(choices.queue, pdf, jobName, choices.serverOptions(documentPaper));
    }
    choices.drawThrough(printer, documentPaper);
    return PdfPageRenderer(pdf).printTo(printer);
}

// The print dialog that stays open while its job is handed to the print server on a worker: its
// window and the one behind it keep painting and answering, the dialog shows that it is busy,
// and nothing closes it until the server took the job or refused it.
class HandOverPrintDialog final : public QPrintDialog {
public:
    HandOverPrintDialog(QPrinter* printer, QWidget* parent,
                        std::function<QFuture<bool>()> handOver)
        : QPrintDialog(printer, parent), handOver_(std::move(handOver)) {
        QObject::connect(&job_, &QFutureWatcher<bool>::finished, this, [this] {
            handing_ = false;
            try {
                handedOver_ = job_.result();
            } catch (const std::exception& e) {
                qCWarning(logPlatform, "the print job failed: %s", e.what());
            }
            QPrintDialog::done(QDialog::Accepted);
        });
    }

    bool handedOver() const { return handedOver_; }

    void done(int result) override {
        if (handing_) return;  // neither Escape nor closing ends a job on its way
        if (result != QDialog::Accepted) {
            QPrintDialog::done(result);
            return;
        }
        setEnabled(false);
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            if (QPushButton* print = buttons->button(QDialogButtonBox::Ok)) {
                print->setText(QStringLiteral("جارٍ الإرسال إلى الطابعة…"));
            }
        }
        handing_ = true;
        job_.setFuture(handOver_());
    }

private:
    std::function<QFuture<bool>()> handOver_;
    QFutureWatcher<bool> job_;
    bool handing_ = false;
    bool handedOver_ = false;
};

}  // namespace

QList<PrinterInfo> CupsPrintingService::listPrinters() {
    useCurrentServer();
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    if (count == 0) {
        const ipp_status_t status = cupsLastError();
        // "Not found" is a server that answered with no printers.
        if (!succeeded(status) && status != IPP_STATUS_ERROR_NOT_FOUND) {
            throw PrintingError(cupsLastErrorString());
        }
        return {};
    }
    QList<PrinterInfo> printers;
    printers.reserve(count);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        if (dest.instance) continue;  // instances are option sets of a listed queue
        PrinterInfo printer;
        printer.name = QString::fromUtf8(dest.name);
        printer.url = optionText(dest, "device-uri");
        if (printer.url.isEmpty()) printer.url = optionText(dest, "printer-uri-supported");
        printer.isDefault = dest.is_default != 0;
        printers.append(printer);
    }
    cupsFreeDests(count, dests);
    return printers;
}

bool CupsPrintingService::printPdf(const QString& printerName, const QByteArray& pdf,
                                   const QString& jobName, const PrintPageFormat& format) {
    useCurrentServer();
    return sendPdf(printerName, pdf, jobName, documentPaperOptions(jobPageSize(pdf, format)));
}

bool CupsPrintingService::printWithDialog(const QByteArray& pdf, const QString& jobName) {
    int pageCount = 0;
    QSizeF documentPaper;
    {
        // This thread's own document; the worker opens one of its own.
        const PdfPageRenderer pages(pdf);
        pageCount = pages.pageCount();
        documentPaper = pages.pageSize(0);
    }
    if (pageCount == 0) throw PrintingError(jobName.toStdString() + " is no readable PDF");
    // Shared with the worker, which may outlive a dialog whose window went.
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setFullPage(true);
    // The paper of the document's first page: a roll stays a roll.
    printer->setPageSize(
        QPageSize(documentPaper, QPageSize::Point, QString(), QPageSize::ExactMatch));
    HandOverPrintDialog dialog(printer.get(), QApplication::activeWindow(), [&] {
        // Read on this thread before the worker starts; the dialog leaves the printer alone
        // until the worker is done with it.
        const PrintDialogChoices choices = PrintDialogChoices::of(*printer, documentPaper);
        return QtConcurrent::run(backgroundPool(), [printer, pdf, jobName, choices,
                                                    documentPaper] {
            return printChoices(*printer, pdf, jobName, choices, documentPaper);
        });
    });
    dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (!dialog.handedOver()) throw PrintingError(jobName.toStdString() + " could not be printed");
    return true;
}

bool CupsPrintingService::preview(const QByteArray& pdf, const QString& title) {
    if (PdfPageRenderer(pdf).pageCount() == 0) return false;
    PdfPreviewDialog dialog(pdf, title, QApplication::activeWindow());
    dialog.exec();
    return true;
}

}  // namespace dovrel
