#include "core/services/csv_export_service.h"

#include "core/platform/platform_services.h"

#include <QSaveFile>

namespace dovrel {

QString CsvExportService::_escape(const QString& cell) {
    QString escaped = cell;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QByteArray CsvExportService::_buildContent(const QStringList& headers,
                                           const QList<QStringList>& rows) {
    const auto line = [](const QStringList& cells) {
        QStringList escaped;
        escaped.reserve(cells.size());
        for (const QString& cell : cells) escaped << _escape(cell);
        return escaped.join(QLatin1Char(',')) + QLatin1Char('\n');
    };
    QString text = line(headers);
    for (const QStringList& row : rows) text += line(row);
    return text.toUtf8();
}

CsvExportService::Result CsvExportService::exportCsv(const QStringList& headers,
                                                     const QList<QStringList>& rows,
                                                     const QString& suggestedFileName) const {
    const std::optional<QString> chosen = platform().fileDialogs->saveFile(
        QStringLiteral("حفظ التقرير بصيغة CSV"), suggestedFileName, {QStringLiteral("csv")});
    if (!chosen) return {Result::Status::cancelled, {}, {}};

    QString path = *chosen;
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseSensitive)) path += QLatin1String(".csv");

    // Written beside the target and renamed over it, so a failed write leaves no half file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {Result::Status::failed, path, file.errorString()};
    }
    const QByteArray content = _buildContent(headers, rows);
    if (file.write(content) != content.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {Result::Status::failed, path, error};
    }
    if (!file.commit()) return {Result::Status::failed, path, file.errorString()};
    return {Result::Status::written, path, {}};
}

}  // namespace dovrel
