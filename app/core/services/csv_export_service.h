#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

    // Named for what it writes: `export` is a keyword.
    Result exportCsv(const QStringList& headers, const QList<QStringList>& rows,
                     const QString& suggestedFileName) const;

private:
    static QString _escape(const QString& cell);
    static QByteArray _buildContent(const QStringList& headers, const QList<QStringList>& rows);
};

}  // namespace dovrel
