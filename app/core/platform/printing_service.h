#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

namespace dovrel {

struct PrinterInfo {
    QString name;
    QString url;
    bool isDefault = false;
};

// Page format of a print job, in points; a height of 0 is a roll of unbounded length.
struct PrintPageFormat {
    QSizeF sizePoints;
    double marginPoints = 0;
};

class PrintingService {
public:
    // The name a job carries when its document names none of its own.
    static inline const QString defaultJobName = QStringLiteral("Dovrel Pos");

    virtual ~PrintingService() = default;
    virtual bool canListPrinters() const = 0;
    virtual QList<PrinterInfo> listPrinters() = 0;
    // Sends ready PDF bytes to a listed printer; true only when the job was accepted.
    virtual bool printPdf(const QString& printerName, const QByteArray& pdf, const QString& jobName,
                          const PrintPageFormat& format) = 0;
    // The system print dialog for ready PDF bytes; true when the user printed, false when the
    // dialog was closed without printing. Throws PrintingError when the document could not be
    // printed, so that a failure is never taken for a closed dialog.
    virtual bool printWithDialog(const QByteArray& pdf, const QString& jobName) = 0;
    // Shows the pages of the PDF; true when it could be shown.
    virtual bool preview(const QByteArray& pdf, const QString& title) = 0;
};

}  // namespace dovrel
