/*
 * Takes a report from the button press to a saved CSV file and a closing message. Checks come
 * first, then the choice of path, and only then is a job made, wired to a progress dialog and
 * started. The job belongs to the application and the dialog to the screen, so they can end at
 * different times; the finish handler therefore reaches widgets through QPointer and tests each
 * one. A property on the screen marks the export as running from just after the job is made until
 * it finishes.
 */
#include "shared/widgets/report_export_flow.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "core/utils/counted_text.h"
#include "shared/widgets/snack_bar.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

namespace dovrel {

namespace {

// Set on a screen while its export runs: a second press meanwhile does nothing.
constexpr char kExportRunning[] = "reportExportRunning";
constexpr int kNoticeMs = 4000;

// On the screen's own snack bar while it is there, else where the user is now: the window the
// screen was in, or the active one.
void tell(const QPointer<SnackBar>& bar, const QPointer<QWidget>& window, const QString& text) {
    if (bar) {
        bar->showMessage(text, kNoticeMs);
        return;
    }
    QWidget* host = window ? window.data() : QApplication::activeWindow();
    if (!host) return;
    auto* notice = new SnackBar(host);
    notice->setObjectName(QStringLiteral("reportExportNotice"));
    notice->showMessage(text, kNoticeMs);
    // Half a second past the message's time. With the notice as context, the timer does nothing if
    // its host window has already deleted it.
    QTimer::singleShot(kNoticeMs + 500, notice, &QObject::deleteLater);
}

}  // namespace

void exportReport(ProviderContainer& container, QWidget* screen, SnackBar* snackBar,
                  const QString& suggestedFileName, const QStringList& headers,
                  ReportCsvExport::Batches batches, ReportExportTexts texts) {
    // A property that was never set reads as an invalid QVariant, hence false.
    if (screen->property(kExportRunning).toBool()) return;
    const std::shared_ptr<SqliteDatabase> store =
        container.read(localDatabaseProvider)->operationalDatabase();
    if (!store) {
        snackBar->showMessage(texts.failedPrefix + QStringLiteral("لا يوجد متجر مفتوح"));
        return;
    }
    const std::optional<QString> path = CsvExportService::choosePath(suggestedFileName);
    if (!path) return;
    // The job outlives the screen: leaving it neither stops the file nor loses its message.
    auto* job = new ReportCsvExport(store->path(), QCoreApplication::instance());
    // Set only after the returns above, since without a job nothing would clear it and the screen
    // could not export again.
    screen->setProperty(kExportRunning, true);
    // A range of 0 to 0 shows a busy bar, as the number of rows isn't known ahead.
    auto* progress = new QProgressDialog(QStringLiteral("جارٍ تصدير الملف..."),
                                         QStringLiteral("إلغاء"), 0, 0, screen);
    progress->setObjectName(QStringLiteral("reportExportProgress"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(400);
    QObject::connect(progress, &QProgressDialog::canceled, job, &ReportCsvExport::cancel);
    // The dialog is the context object, so the connection ends with it and the captured pointer
    // isn't used afterwards.
    QObject::connect(job, &ReportCsvExport::progressed, progress, [progress](qint64 rows) {
        progress->setLabelText(QStringLiteral("جارٍ تصدير الملف... ") +
                               countedText(rows, {QStringLiteral("صف"), QStringLiteral("صفان"),
                                                  QStringLiteral("صفوف")}));
    });
    const QPointer<QWidget> owner(screen);
    // Taken now because the screen may be gone, and its window unreachable through it, by the time
    // the job ends.
    const QPointer<QWidget> window(screen->window());
    const QPointer<QProgressDialog> shown(progress);
    const QPointer<SnackBar> bar(snackBar);
    QObject::connect(
        job, &ReportCsvExport::finished, job,
        [job, owner, window, shown, bar, texts](const CsvExportService::Result& result) {
            if (shown) shown->deleteLater();
            // Deferred because this handler runs inside the job's own signal.
            job->deleteLater();
            if (owner) owner->setProperty(kExportRunning, false);
            switch (result.status) {
                case CsvExportService::Result::Status::written:
                    tell(bar, window, texts.writtenPrefix + result.path);
                    break;
                case CsvExportService::Result::Status::cancelled:
                    tell(bar, window, texts.stopped);
                    break;
                case CsvExportService::Result::Status::failed:
                    tell(bar, window, texts.failedPrefix + result.error);
                    break;
            }
        });
    // Started last, so the connections are in place before the job can report anything.
    job->start(*path, headers, std::move(batches));
}

}  // namespace dovrel
