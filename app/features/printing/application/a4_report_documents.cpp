/*
 * Turns report content into PDF bytes and, on request, passes them to the platform's print dialog.
 * Rendering alone lets exceptions through, while printing turns them into an outcome.
 */
#include "features/printing/application/a4_report_documents.h"

#include "core/platform/platform_services.h"
#include "features/printing/data/a4_report_pdf.h"

#include <QDebug>

#include <exception>

namespace dovrel {

QByteArray A4ReportDocuments::render(const A4ReportContent& content) {
    return A4ReportPdf::render(content);
}

A4ReportDocuments::PrintOutcome A4ReportDocuments::printWithDialog(const A4ReportContent& content,
                                                                   const QString& jobName) {
    try {
        // Rendered inside the try, so a document that cannot be made ends as failed and no dialog
        // opens.
        const QByteArray pdf = A4ReportPdf::render(content);
        // The local shared pointer keeps the service alive until the dialog returns.
        const std::shared_ptr<PrintingService> printing = platform().printing;
        if (!printing) {
            qWarning("Dovrel Pos: %s cannot be printed: no printing service", qPrintable(jobName));
            return PrintOutcome::failed;
        }
        return printing->printWithDialog(pdf, jobName) ? PrintOutcome::printed
                                                       : PrintOutcome::notPrinted;
    } catch (const std::exception& e) {
        qWarning("Dovrel Pos: %s could not be printed: %s", qPrintable(jobName), e.what());
        return PrintOutcome::failed;
    }
}

}  // namespace dovrel
