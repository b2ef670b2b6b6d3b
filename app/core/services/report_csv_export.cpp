/*
 * Runs a CSV export on the background pool while the owner's thread reports progress. The worker
 * opens its own database connection, pulls batches through it and adds their sizes to a shared
 * counter. A timer on this object reads that counter, and a future watcher delivers the result.
 * The counter and the cancel flag are shared pointers, so the worker can outlive this object
 * without touching it.
 */
#include "core/services/report_csv_export.h"

#include "core/database/sqlite_database.h"
#include "core/services/background_pool.h"
#include "core/services/services_log.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

#include <stdexcept>

namespace dovrel {

ReportCsvExport::ReportCsvExport(QString storePath, QObject* parent)
    : QObject(parent),
      storePath_(std::move(storePath)),
      cancelled_(std::make_shared<std::atomic<bool>>(false)),
      written_(std::make_shared<std::atomic<qint64>>(0)) {}

// Does not wait for the worker, which checks the flag before reading its next batch and then
// stops.
ReportCsvExport::~ReportCsvExport() { cancelled_->store(true); }

void ReportCsvExport::start(const QString& path, const QStringList& headers, Batches batches) {
    using Result = CsvExportService::Result;
    auto* watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher] {
        const Result result = watcher->result();
        watcher->deleteLater();
        if (result.status == Result::Status::failed) {
            qCWarning(logServices, "an export failed: %s", qUtf8Printable(result.error));
        }
        Q_EMIT finished(result);
    });
    // The worker counts; the window reads the count, so nothing is sent to an object that may
    // be gone.
    const auto cancelled = cancelled_;
    // Local copies of the shared pointers, so that the worker's lambda captures them and not this.
    const auto written = written_;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] { Q_EMIT progressed(written_->load()); });
    connect(watcher, &QFutureWatcher<Result>::finished, poll, &QObject::deleteLater);
    // Ticks every 100 ms and is deleted on finish, so rows counted after the last tick may never
    // be announced through progressed().
    poll->start(100);
    const QString store = storePath_;
    // Started last, when the handlers are connected, so that even a run that ends at once is
    // reported.
    watcher->setFuture(QtConcurrent::run(
        backgroundPool(),
        [cancelled, written, store, path, headers, batches = std::move(batches)]() mutable {
            std::unique_ptr<SqliteDatabase> db;
            try {
                db = SqliteDatabase::open(store);
            } catch (const std::exception& e) {
                // The user reads why in Arabic; the log keeps the system's words.
                qCWarning(logServices, "the store could not be opened for an export: %s",
                          e.what());
                return Result{Result::Status::failed, path,
                              QStringLiteral("تعذر فتح قاعدة بيانات المتجر.")};
            }
            // Held here, after the connection: what the batches keep open on it goes first.
            Batches next = std::move(batches);
            Result result =
                CsvExportService::writeCsv(path, headers, [&]() -> CsvExportService::RowBatch {
                    // Throwing is the way out of writeCsv(): it catches this, cancels the file and
                    // returns failed. A cancel that arrives after the last batch was requested no
                    // longer stops the export.
                    if (cancelled->load()) throw std::runtime_error("cancelled");
                    CsvExportService::RowBatch batch = next(*db);
                    // Counted when read, before writeCsv() writes the batch, so the count can run
                    // one batch ahead of the file.
                    written->fetch_add(batch.rows.size());
                    return batch;
                });
            // Turns the failure caused by the throw above back into a cancellation. A genuine
            // error after a cancel is reported as cancelled too, while a file already written
            // stays written.
            if (result.status == Result::Status::failed && cancelled->load()) {
                return Result{Result::Status::cancelled, path, {}};
            }
            return result;
        }));
}

}  // namespace dovrel
