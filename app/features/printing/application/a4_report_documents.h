#pragma once

#include "features/printing/domain/a4_report_content.h"

#include <QByteArray>
#include <QString>

namespace dovrel {

// Plain A4 documents of other features, built here and printed through the system dialog.
class A4ReportDocuments {
public:
    enum class PrintOutcome { printed, notPrinted, failed };

    A4ReportDocuments() = delete;

    // Throws std::runtime_error when the document cannot be made.
    static QByteArray render(const A4ReportContent& content);
    // Builds the document and offers it in the system print dialog. notPrinted: the dialog was
    // closed without printing; failed: no document, no printing service or a print that failed.
    static PrintOutcome printWithDialog(const A4ReportContent& content, const QString& jobName);
};

}  // namespace dovrel
