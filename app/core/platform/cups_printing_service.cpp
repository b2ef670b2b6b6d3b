#include "core/platform/cups_printing_service.h"

#include "core/platform/pdf_page_renderer.h"
#include "core/platform/pdf_preview_dialog.h"
#include "core/platform/platform_log.h"
#include "core/platform/printing_error.h"
#include "core/services/background_pool.h"

#include <QApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent>

#include <cups/cups.h>

namespace dovrel {

namespace {

QString optionText(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

bool succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// CUPS size text in points, as "Custom.<width>x<length>".
QByteArray customSize(QSizeF points) {
    const auto number = [](double v) {
        return QByteArray::number(v, 'f', 2);
    };
    return "Custom." + number(points.width()) + "x" + number(points.height());
}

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
    const QByteArray printer = printerName.toUtf8();
    const QByteArray title = jobName.toUtf8();
    // The document's own size, unscaled: a roll printer cuts at the receipt's length instead of
    // fitting it onto the queue's default paper.
    int optionCount = 0;
    cups_option_t* options = nullptr;
    if (const QSizeF size = jobPageSize(pdf, format); !size.isEmpty()) {
        const QByteArray media = customSize(size);
        optionCount = cupsAddOption("media", media.constData(), optionCount, &options);
        optionCount = cupsAddOption("PageSize", media.constData(), optionCount, &options);
        optionCount = cupsAddOption("print-scaling", "none", optionCount, &options);
        optionCount = cupsAddOption("fit-to-page", "false", optionCount, &options);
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

bool CupsPrintingService::printWithDialog(const QByteArray& pdf, const QString& jobName) {
    const PdfPageRenderer pages(pdf);
    if (pages.pageCount() == 0) throw PrintingError(jobName.toStdString() + " is no readable PDF");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setFullPage(true);
    // The paper of the document's first page: a roll stays a roll.
    printer.setPageSize(
        QPageSize(pages.pageSize(0), QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setMinMax(1, pages.pageCount());
    if (dialog.exec() != QDialog::Accepted) return false;
    // The printer picked gets the document's own bytes on the document's own paper: drawn
    // through the dialog's printer, a roll would come out on the queue's default sheet.
    const QString picked = printer.outputFormat() == QPrinter::NativeFormat && printer.copyCount() == 1
                               ? printer.printerName()
                               : QString();
    const PrintPageFormat format{pages.pageSize(0), 0};
    // Handing the job to the print server happens on a worker: a slow server does not stop the
    // window from answering meanwhile.
    QFutureWatcher<bool> job;
    QEventLoop waiting;
    QObject::connect(&job, &QFutureWatcher<bool>::finished, &waiting, &QEventLoop::quit);
    job.setFuture(QtConcurrent::run(
        backgroundPool(), [this, &pages, &printer, &pdf, &jobName, picked, format] {
            return picked.isEmpty() ? pages.printTo(printer)
                                    : printPdf(picked, pdf, jobName, format);
        }));
    if (!job.isFinished()) waiting.exec(QEventLoop::ExcludeUserInputEvents);
    if (!job.result()) throw PrintingError(jobName.toStdString() + " could not be printed");
    return true;
}

bool CupsPrintingService::preview(const QByteArray& pdf, const QString& title) {
    if (PdfPageRenderer(pdf).pageCount() == 0) return false;
    PdfPreviewDialog dialog(pdf, title, QApplication::activeWindow());
    dialog.exec();
    return true;
}

}  // namespace dovrel
