#pragma once

#include "core/platform/printing_service.h"

namespace dovrel {

// Printing through the CUPS server that the environment names (CUPS_SERVER, client.conf).
// Listing and direct printing are safe to use from any one thread at a time per call: libcups
// keeps its connection per thread.
class CupsPrintingService final : public PrintingService {
public:
    bool canListPrinters() const override { return true; }
    // The destinations in the server's order; throws PrintingError when the server cannot
    // be asked. A server without printers gives an empty list.
    QList<PrinterInfo> listPrinters() override;
    // The PDF goes to the queue as it is; its pages carry their own size, so the format is
    // not sent along.
    bool printPdf(const QString& printerName, const QByteArray& pdf, const QString& jobName,
                  const PrintPageFormat& format) override;
    // The system print dialog on the document's paper. What it was given is what prints: the
    // print server is asked for the chosen pages, copies and paper; a file, or a queue without a
    // driver, gets the chosen pages drawn through the dialog's printer. UI thread only: the job
    // goes on a worker with a document of its own while the dialog stays open, busy, and the
    // windows keep answering. False only for a closed dialog; a failure throws PrintingError.
    bool printWithDialog(const QByteArray& pdf, const QString& jobName) override;
    // A modal window with the rendered pages. UI thread only.
    bool preview(const QByteArray& pdf, const QString& title) override;
};

}  // namespace dovrel
