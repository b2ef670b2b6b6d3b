#include "shared/widgets/report_export_flow.h"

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
                  ReportCsvExport::Batches batches, ReportExportTexts texts) {
    const std::shared_ptr<SqliteDatabase> store =
        container.read(localDatabaseProvider)->operationalDatabase();
    if (!store) {
        snackBar->showMessage(texts.failedPrefix + QStringLiteral("لا يوجد متجر مفتوح"));
        return;
    }
    const std::optional<QString> path = CsvExportService::choosePath(suggestedFileName);
    if (!path) return;
    auto* job = new ReportCsvExport(store->path(), screen);
    auto* progress = new QProgressDialog(QStringLiteral("جارٍ تصدير الملف..."),
                                         QStringLiteral("إلغاء"), 0, 0, screen);
    progress->setObjectName(QStringLiteral("reportExportProgress"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(400);
    QObject::connect(progress, &QProgressDialog::canceled, job, &ReportCsvExport::cancel);
    QObject::connect(job, &ReportCsvExport::progressed, progress, [progress](qint64 rows) {
        progress->setLabelText(QStringLiteral("جارٍ تصدير الملف... %1 صف").arg(rows));
    });
    const QPointer<SnackBar> bar(snackBar);
    QObject::connect(job, &ReportCsvExport::finished, screen,
                     [job, progress, bar, texts](const CsvExportService::Result& result) {
                         progress->deleteLater();
                         job->deleteLater();
                         if (!bar) return;
                         switch (result.status) {
                             case CsvExportService::Result::Status::written:
                                 bar->showMessage(texts.writtenPrefix + result.path);
                                 break;
                             case CsvExportService::Result::Status::cancelled:
                                 bar->showMessage(texts.stopped);
                                 break;
                             case CsvExportService::Result::Status::failed:
                                 bar->showMessage(texts.failedPrefix + result.error);
                                 break;
                         }
                     });
    job->start(*path, headers, std::move(batches));
}

}  // namespace dovrel
