#pragma once

#include <QByteArray>
#include <QList>
#include <QPageRanges>
#include <QPrinter>
#include <QSizeF>
#include <QString>

#include <utility>

namespace dovrel {

// A job option of the print server: name and value.
using PrintJobOption = std::pair<QByteArray, QByteArray>;

// The paper a document's own pages ask for, unscaled: a roll printer cuts at the receipt's
// length instead of fitting it onto the queue's default sheet. None for an empty size.
QList<PrintJobOption> documentPaperOptions(QSizeF points);

// What the user chose in the print dialog, read from its printer once it closed with print.
struct PrintDialogChoices {
    QString queue;       // the printer picked; empty when the dialog writes a file
    QPageRanges pages;   // empty: every page
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    // Another paper than the document's, picked in the dialog: its size as it lies, and its
    // name among the printer's papers. Empty when the document's own paper is kept.
    QSizeF paperPoints;
    QByteArray paperName;
    // The dialog's other job options for the server (pages per sheet, odd or even pages, banners).
    QList<PrintJobOption> dialogOptions;

    static PrintDialogChoices of(const QPrinter& printer, QSizeF documentPaper);

    // Every page on the document's own paper: the document can go as it is.
    bool keepsDocument() const;
    // The options that make the print server print what was chosen.
    QList<PrintJobOption> serverOptions(QSizeF documentPaper) const;
    // Sets the dialog's printer to draw the chosen pages itself on the chosen paper, the server
    // cutting none.
    void drawThrough(QPrinter& printer, QSizeF documentPaper) const;
};

}  // namespace dovrel
