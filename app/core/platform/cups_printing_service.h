#pragma once

#include "core/platform/printing_service.h"

namespace dovrel {

// Printing through the CUPS server that the environment names (CUPS_SERVER, client.conf).
// Safe to use from any one thread at a time per call: libcups keeps its connection per thread.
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
    // The dialog and the preview are not built yet.
    bool printWithDialog(const QByteArray& pdf, const QString& jobName) override;
    bool preview(const QByteArray& pdf, const QString& title) override;
};

}  // namespace dovrel
