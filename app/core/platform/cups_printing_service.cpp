#include "core/platform/cups_printing_service.h"

#include "core/platform/printing_error.h"

#include <QDebug>

#include <cups/cups.h>

namespace dovrel {

namespace {

QString optionText(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

bool succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

}  // namespace

QList<PrinterInfo> CupsPrintingService::listPrinters() {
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
                                   const QString& jobName, const PrintPageFormat&) {
    const QByteArray printer = printerName.toUtf8();
    const QByteArray title = jobName.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), title.constData(), 0,
                                  nullptr);
    if (job <= 0) {
        qWarning("Dovrel Pos: the printer %s refused the job: %s", printer.constData(),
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
        qWarning("Dovrel Pos: the job for %s could not be sent: %s", printer.constData(),
                 cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), job, 0);
    }
    return sent;
}

bool CupsPrintingService::printWithDialog(const QByteArray&, const QString&) { return false; }

bool CupsPrintingService::preview(const QByteArray&, const QString&) { return false; }

}  // namespace dovrel
