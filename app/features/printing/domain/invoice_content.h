#pragma once

#include "features/printing/domain/info_line.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

// What the A4 sales invoice shows, before it is laid out on pages.
struct InvoiceContent {
    std::optional<QByteArray> logo;  // encoded image bytes
    QString title;
    QString subtitle;
    double fontScale = 1.0;  // of the title and the subtitle
    QList<InfoLine> tags;
    QString detailsTitle;
    QList<InfoLine> details;
    QString summaryTitle;
    QList<InfoLine> summary;
    QString grandTotal;
    QStringList columns;
    QList<QStringList> rows;  // one cell per column
    QString footer;           // empty: no footer block

    friend bool operator==(const InvoiceContent&, const InvoiceContent&) = default;
};

}  // namespace dovrel
