#include "core/platform/print_dialog_choices.h"

#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QStringList>

#include <cmath>

namespace dovrel {

namespace {

// Where Qt's print dialog leaves the job options it hands to the print server, as a list of
// names and values in turn.
constexpr auto kDialogJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

const QByteArray kPageRanges = QByteArrayLiteral("page-ranges");

QByteArray number(double v) { return QByteArray::number(v, 'f', 2); }

bool samePaper(QSizeF a, QSizeF b) {
    // The dialog keeps sizes in whole points.
    return std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}

QByteArray sides(QPrinter::DuplexMode duplex) {
    switch (duplex) {
        case QPrinter::DuplexNone: return QByteArrayLiteral("one-sided");
        case QPrinter::DuplexLongSide: return QByteArrayLiteral("two-sided-long-edge");
        case QPrinter::DuplexShortSide: return QByteArrayLiteral("two-sided-short-edge");
        case QPrinter::DuplexAuto: break;  // the printer's own choice
    }
    return {};
}

}  // namespace

QList<PrintJobOption> documentPaperOptions(QSizeF points) {
    if (points.isEmpty()) return {};
    const QByteArray media = "Custom." + number(points.width()) + "x" + number(points.height());
    return {{"media", media},
            {"PageSize", media},
            {"print-scaling", "none"},
            {"fit-to-page", "false"}};
}

PrintDialogChoices PrintDialogChoices::of(const QPrinter& printer, QSizeF documentPaper) {
    PrintDialogChoices c;
    if (printer.outputFormat() == QPrinter::NativeFormat) c.queue = printer.printerName();
    c.pages = printer.pageRanges();
    c.copies = printer.copyCount();
    c.collate = printer.collateCopies();
    c.duplex = printer.duplex();
    // The dialog shows a queue that takes no paper of the document's size with another paper of
    // its own: only where the document's could have been kept is another one the user's pick.
    const QPageLayout layout = printer.pageLayout();
    const bool keptPossible = c.queue.isEmpty() ||
                              QPrinterInfo::printerInfo(c.queue).supportsCustomPageSizes();
    if (keptPossible && !samePaper(layout.fullRectPoints().size(), documentPaper)) {
        c.paperPoints = layout.fullRectPoints().size();
        c.paperName = layout.pageSize().key().toUtf8();
    }
    const QStringList options = printer.printEngine()->property(kDialogJobOptions).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        const QByteArray name = options[i].toUtf8();
        // The dialog's field of pages leaves them to the server and the printer's own empty.
        if (name == kPageRanges) {
            c.pages = QPageRanges::fromString(options[i + 1]);
        } else {
            c.dialogOptions.append(PrintJobOption{name, options[i + 1].toUtf8()});
        }
    }
    return c;
}

bool PrintDialogChoices::keepsDocument() const {
    return pages.isEmpty() && paperPoints.isEmpty();
}

QList<PrintJobOption> PrintDialogChoices::serverOptions(QSizeF documentPaper) const {
    QList<PrintJobOption> options = dialogOptions;
    if (!pages.isEmpty()) options.append(PrintJobOption{kPageRanges, pages.toString().toUtf8()});
    if (copies > 1) {
        options.append(PrintJobOption{"copies", QByteArray::number(copies)});
        options.append(PrintJobOption{"multiple-document-handling",
                                      collate ? "separate-documents-collated-copies"
                                              : "separate-documents-uncollated-copies"});
    }
    if (const QByteArray side = sides(duplex); !side.isEmpty()) {
        options.append(PrintJobOption{"sides", side});
    }
    if (paperPoints.isEmpty()) {
        options.append(documentPaperOptions(documentPaper));
    } else {
        // Another paper: the pages are fitted onto it, as the dialog's printer draws them.
        const QByteArray media =
            paperName.isEmpty()
                ? "Custom." + number(paperPoints.width()) + "x" + number(paperPoints.height())
                : paperName;
        options.append(PrintJobOption{"media", media});
        options.append(PrintJobOption{"print-scaling", "fit"});
    }
    return options;
}

void PrintDialogChoices::drawThrough(QPrinter& printer, QSizeF documentPaper) const {
    printer.setPageRanges(pages);
    if (paperPoints.isEmpty()) {
        printer.setPageSize(
            QPageSize(documentPaper, QPageSize::Point, QString(), QPageSize::ExactMatch));
    }
    QStringList options = printer.printEngine()->property(kDialogJobOptions).toStringList();
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (options[i] == QLatin1String(kPageRanges)) {
            options.remove(i, 2);
        } else {
            i += 2;
        }
    }
    printer.printEngine()->setProperty(kDialogJobOptions, options);
}

}  // namespace dovrel
