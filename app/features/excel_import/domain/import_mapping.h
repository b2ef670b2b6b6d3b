#pragma once

#include "features/excel_import/domain/import_preview_row.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

// Field key -> the header text it reads (none: not linked). A field reads the first column
// whose header has that text.
using FieldMappings = QHash<QString, std::optional<QString>>;

namespace ImportMapping {

// Trimmed, lower-cased, "_" and "-" as spaces, runs of white space made one space.
QString normalizeText(const QString& text);
// The first column whose header matches an alias, else the fallback column when the sheet
// has it, else -1.
int findHeaderIndex(const QStringList& headers, const QStringList& aliases, int fallbackColumn);
FieldMappings buildAutoMappings(const QStringList& headers);

// Reads the mapped headers' columns once, for many rows.
class RowReader {
public:
    RowReader(const QStringList& headers, const FieldMappings& mappings);
    QString string(const QStringList& row, const QString& key) const;
    // Commas dropped; not a finite number gives 0.
    double real(const QStringList& row, const QString& key) const;
    // Commas dropped; a 64-bit whole number, else a real rounded half away from zero, else 0
    // (a real past 64 bits too).
    qint64 whole(const QStringList& row, const QString& key) const;
    // "true", "1", "yes", "y", "نعم" or "فعال"; anything else is false.
    bool flag(const QStringList& row, const QString& key) const;

private:
    QHash<QString, int> columns_;
};

// One row per raw row that is not wholly blank; numbered from 2 counting blank rows too.
QList<ImportPreviewRow> buildPreviewRows(const QStringList& headers,
                                         const QList<QStringList>& rawRows,
                                         const FieldMappings& mappings);

// The required fields whose mapping is none or empty text, in field order.
QStringList missingRequiredFields(const FieldMappings& mappings);

}  // namespace ImportMapping

}  // namespace dovrel
