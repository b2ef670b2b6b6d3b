/*
 * Turns rows of text into quoted CSV and writes them through a file that reaches its target only
 * on commit. An export first asks for a path, then writes the header line, then pulls batches from
 * a callback until one reports no more. A table already in memory takes the same road as a single
 * batch. A failed write or a throwing reader cancels the file and comes back as a failed result
 * with a message for the user.
 */
#include "core/services/csv_export_service.h"

#include "core/platform/platform_services.h"
#include "core/services/services_log.h"
#include "core/utils/file_writer.h"

#include <exception>

namespace dovrel {

QString CsvExportService::_escape(const QString& cell) {
    QString escaped = cell;
    // Doubling must come before the outer quotes are added, or those would be doubled too: a"b
    // becomes "a""b". An empty cell becomes "".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QByteArray CsvExportService::_lines(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& cells : rows) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0) text += QLatin1Char(',');
            text += _escape(cells.at(i));
        }
        // The last line ends with a line feed as well, so separately written batches join without
        // a separator; a row without cells gives a blank line.
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

CsvExportService::Result CsvExportService::exportCsv(const QStringList& headers,
                                                     const QList<QStringList>& rows,
                                                     const QString& suggestedFileName) const {
    // The lambda holds rows by reference, which is enough because the batch is read before this
    // call returns.
    return exportCsv(headers, [&] { return RowBatch{rows, false}; }, suggestedFileName);
}

CsvExportService::Result CsvExportService::exportCsv(const QStringList& headers,
                                                     const RowBatches& nextRows,
                                                     const QString& suggestedFileName) const {
    const std::optional<QString> path = choosePath(suggestedFileName);
    if (!path) return {Result::Status::cancelled, {}, {}};
    return writeCsv(*path, headers, nextRows);
}

std::optional<QString> CsvExportService::choosePath(const QString& suggestedFileName) {
    const std::optional<QString> chosen = platform().fileDialogs->saveFile(
        QStringLiteral("حفظ التقرير بصيغة CSV"), suggestedFileName, {QStringLiteral("csv")});
    if (!chosen) return std::nullopt;
    QString path = *chosen;
    // The check is case-sensitive: "report.CSV" becomes "report.CSV.csv".
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseSensitive)) path += QLatin1String(".csv");
    return path;
}

CsvExportService::Result CsvExportService::writeCsv(const QString& path,
                                                    const QStringList& headers,
                                                    const RowBatches& nextRows) {
    // Written beside the target and renamed over it, so a failed write leaves no half file.
    FileWriter file(path);
    const auto failed = [&](const QString& error) {
        file.cancel();
        return Result{Result::Status::failed, path, error};
    };
    // The header goes out before the first batch is asked for, so a table without rows still gives
    // a file, and a file that can't be opened costs no reading.
    if (!file.open() || !file.write(_lines({headers}))) return failed(file.error());
    try {
        // Only the reader says where the table ends: an empty batch may have more after it.
        for (bool more = true; more;) {
            const RowBatch batch = nextRows();
            // Noted before the write, since an empty batch skips the write but must still decide
            // whether the loop goes on.
            more = batch.more;
            if (!batch.rows.isEmpty() && !file.write(_lines(batch.rows))) {
                return failed(file.error());
            }
        }
    } catch (const std::exception& e) {
        // The rows could not all be read: a file that ends early is no export.
        qCWarning(logServices, "the rows of %s could not be read: %s", qUtf8Printable(path),
                  e.what());
        return failed(QStringLiteral("تعذرت قراءة السجلات المطلوب تصديرها."));
    }
    // Must follow the last batch: until here the target path has not been replaced.
    if (!file.commit()) return failed(file.error());
    return {Result::Status::written, path, {}};
}

}  // namespace dovrel
