#pragma once

#include "core/services/csv_export_service.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace dovrel {

class SqliteDatabase;

// Writes a report's CSV file on a worker thread, reading its rows there through a connection
// of its own to the store, and tells how many rows are written so far. A cancelled export
// leaves no file and ends as cancelled; a failed one ends as failed with the reason.
class ReportCsvExport final : public QObject {
    Q_OBJECT

public:
    // The next batch of rows, read from the worker's connection, and whether more follow.
    using Batches = std::function<CsvExportService::RowBatch(SqliteDatabase& db)>;

    ReportCsvExport(QString storePath, QObject* parent = nullptr);
    ~ReportCsvExport() override;

    void start(const QString& path, const QStringList& headers, Batches batches);
    void cancel() { cancelled_->store(true); }

Q_SIGNALS:
    void progressed(qint64 rows);
    void finished(const dovrel::CsvExportService::Result& result);

private:
    QString storePath_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::shared_ptr<std::atomic<qint64>> written_;
};

}  // namespace dovrel
