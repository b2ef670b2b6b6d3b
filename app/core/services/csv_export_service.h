#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dovrel {

// Writes a report table to a CSV file the user picks in a save dialog: UTF-8 without a
// byte-order mark, every cell quoted, one line feed after every line.
class CsvExportService {
public:
    struct Result {
        enum class Status { written, cancelled, failed };

        Status status = Status::cancelled;
        QString path;   // the file written, or the one that could not be written
        QString error;  // why the write failed

        bool isWritten() const { return status == Status::written; }
    };

    // A batch of a long table's rows and whether the reader has more after it. A batch may be
    // empty with more after it: every row of a page was unreadable and skipped.
    struct RowBatch {
        QList<QStringList> rows;
        bool more = false;
    };
    // The next rows of a long table, a batch per call, until one says there is no more.
    using RowBatches = std::function<RowBatch()>;

    // Named for what it writes: `export` is a keyword.
    Result exportCsv(const QStringList& headers, const QList<QStringList>& rows,
                     const QString& suggestedFileName) const;
    // The same, written batch by batch as they are read: a long history is never held whole.
    // A batch that throws fails the export and leaves no file.
    Result exportCsv(const QStringList& headers, const RowBatches& nextRows,
                     const QString& suggestedFileName) const;

    // The save dialog alone: the path chosen (".csv" added when missing), none when cancelled.
    static std::optional<QString> choosePath(const QString& suggestedFileName);
    // Writes to a chosen path without asking; safe on a worker thread.
    static Result writeCsv(const QString& path, const QStringList& headers,
                           const RowBatches& nextRows);

private:
    static QString _escape(const QString& cell);
    static QByteArray _lines(const QList<QStringList>& rows);
};

}  // namespace dovrel
