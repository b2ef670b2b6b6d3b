/*
 * Runs a report's CSV export from the choice of file to the closing message. The work is done by a
 * ReportCsvExport job, whose signals drive a progress dialog and, at the end, the snack bar.
 * Without an open store, or without a chosen path, it stops before a job or dialog exists.
 */
#include "features/reports/presentation/report_export_flow.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "shared/widgets/snack_bar.h"

#include <QPointer>
#include <QProgressDialog>

namespace dovrel {

void exportReport(ProviderContainer& container, QWidget* screen, SnackBar* snackBar,
                  const QString& suggestedFileName, const QStringList& headers,
                  ReportCsvExport::Batches batches) {
    // Only the store's path goes to the job, not this open database.
    const std::shared_ptr<SqliteDatabase> store =
        container.read(localDatabaseProvider)->operationalDatabase();
    if (!store) {
        snackBar->showMessage(QStringLiteral("تعذر تصدير الملف: لا يوجد متجر مفتوح"));
        return;
    }
    const std::optional<QString> path = CsvExportService::choosePath(suggestedFileName);
    if (!path) return;
    auto* job = new ReportCsvExport(store->path(), screen);
    // A range of 0 to 0 makes the bar a busy indicator, as the number of rows is not known
    // beforehand; the label counts them instead.
    auto* progress = new QProgressDialog(QStringLiteral("جارٍ تصدير الملف..."),
                                         QStringLiteral("إلغاء"), 0, 0, screen);
    progress->setObjectName(QStringLiteral("reportExportProgress"));
    progress->setWindowModality(Qt::WindowModal);
    // The dialog stays hidden for the first 400 ms, so a short export does not flash it.
    progress->setMinimumDuration(400);
    QObject::connect(progress, &QProgressDialog::canceled, job, &ReportCsvExport::cancel);
    QObject::connect(job, &ReportCsvExport::progressed, progress, [progress](qint64 rows) {
        progress->setLabelText(QStringLiteral("جارٍ تصدير الملف... %1 صف").arg(rows));
    });
    // The snack bar may be destroyed while the file is being written; the guarded pointer then
    // turns null and the result goes unannounced.
    const QPointer<SnackBar> bar(snackBar);
    QObject::connect(job, &ReportCsvExport::finished, screen,
                     [job, progress, bar](const CsvExportService::Result& result) {
                         // Both are released before the bar is checked, so they go even when
                         // nothing can be shown. The job is the sender of the signal being
                         // handled, so it must not be deleted on the spot.
                         progress->deleteLater();
                         job->deleteLater();
                         if (!bar) return;
                         switch (result.status) {
                             case CsvExportService::Result::Status::written:
                                 bar->showMessage(QStringLiteral("تم حفظ الملف: ") + result.path);
                                 break;
                             case CsvExportService::Result::Status::cancelled:
                                 bar->showMessage(QStringLiteral("تم إلغاء تصدير الملف"));
                                 break;
                             case CsvExportService::Result::Status::failed:
                                 bar->showMessage(QStringLiteral("تعذر حفظ الملف: ") + result.error);
                                 break;
                         }
                     });
    // Started last, with the connections in place, so that no signal is missed.
    job->start(*path, headers, std::move(batches));
}

}  // namespace dovrel
