/*
 * Links sheet columns to product fields and turns raw text rows into checked preview rows. A
 * mapping stores the header's text, not its position; RowReader resolves that text to a column
 * once, before the rows are read. An unreadable cell does not stop the run: a number falls back to
 * 0, and the rules in buildPreviewRows then attach their messages to the row.
 */
#include "features/excel_import/domain/import_mapping.h"

#include "core/utils/number_text.h"
#include "features/excel_import/domain/excel_import_field_config.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace dovrel::ImportMapping {

namespace {

// Commas are taken as thousands separators, so "1,250.5" is passed on as "1250.5".
std::optional<double> number(QString text) {
    text.remove(QLatin1Char(','));
    return parseFiniteNumber(text);
}

}  // namespace

QString normalizeText(const QString& text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString out = text.trimmed().toLower();
    out.replace(QLatin1Char('_'), QLatin1Char(' '));
    out.replace(QLatin1Char('-'), QLatin1Char(' '));
    // Runs after the replacements, so "Sale - Price" ends as "sale price" with single spaces.
    out.replace(spaces, QStringLiteral(" "));
    return out;
}

// The leftmost matching header wins, whatever the order of the aliases. Without a match the
// fallback is used if the sheet is wide enough: column 7 with 5 headers gives -1.
int findHeaderIndex(const QStringList& headers, const QStringList& aliases, int fallbackColumn) {
    QSet<QString> wanted;
    for (const QString& alias : aliases) wanted.insert(normalizeText(alias));
    for (int i = 0; i < headers.size(); ++i) {
        if (wanted.contains(normalizeText(headers[i]))) return i;
    }
    return fallbackColumn < headers.size() ? fallbackColumn : -1;
}

FieldMappings buildAutoMappings(const QStringList& headers) {
    FieldMappings mappings;
    for (const ExcelImportFieldConfig& field : ExcelImportFieldConfig::all()) {
        const int column = findHeaderIndex(headers, field.aliases, field.fallbackColumn);
        mappings.insert(field.key, column < 0 ? std::nullopt : std::optional(headers[column]));
    }
    return mappings;
}

RowReader::RowReader(const QStringList& headers, const FieldMappings& mappings) {
    for (auto it = mappings.cbegin(); it != mappings.cend(); ++it) {
        if (!it.value()) continue;
        // The first column with exactly this text is taken. A header the sheet does not have
        // leaves the key out, and the field then reads as empty.
        const int column = static_cast<int>(headers.indexOf(*it.value()));
        if (column >= 0) columns_.insert(it.key(), column);
    }
}

QString RowReader::string(const QStringList& row, const QString& key) const {
    const int column = columns_.value(key, -1);
    if (column < 0 || column >= row.size()) return {};
    return row[column].trimmed();
}

double RowReader::real(const QStringList& row, const QString& key) const {
    return number(string(row, key)).value_or(0);
}

// Takes "1,200" as 1200 and rounds "2.5" to 3. Text that is no number, or is out of range, gives
// 0.
qint64 RowReader::whole(const QStringList& row, const QString& key) const {
    QString text = string(row, key);
    text.remove(QLatin1Char(','));
    // Read as a whole number first: a real keeps only 53 bits of a big stock.
    if (const std::optional<qint64> exact = parseWholeNumber64(text)) return *exact;
    const std::optional<double> value = number(text);
    if (!value) return 0;
    const double rounded = std::round(*value);  // halves away from zero
    // 2^63 is a real exactly; the least 64-bit number is -2^63.
    constexpr double bound = 9223372036854775808.0;
    // The upper test includes the bound because the largest 64-bit number is 2^63 - 1; converting
    // 2^63 itself would be undefined.
    if (rounded >= bound || rounded < -bound) return 0;
    return static_cast<qint64>(rounded);
}

bool RowReader::flag(const QStringList& row, const QString& key) const {
    static const QSet<QString> yes{QStringLiteral("true"), QStringLiteral("1"),
                                   QStringLiteral("yes"),  QStringLiteral("y"),
                                   QStringLiteral("نعم"),  QStringLiteral("فعال")};
    return yes.contains(string(row, key).toLower());
}

QList<ImportPreviewRow> buildPreviewRows(const QStringList& headers,
                                         const QList<QStringList>& rawRows,
                                         const FieldMappings& mappings) {
    using namespace ImportFieldKeys;
    const RowReader read(headers, mappings);
    QList<ImportPreviewRow> rows;
    rows.reserve(rawRows.size());
    for (qsizetype i = 0; i < rawRows.size(); ++i) {
        const QStringList& raw = rawRows[i];
        bool blank = true;
        for (const QString& cell : raw) blank = blank && cell.trimmed().isEmpty();
        if (blank) continue;
        ImportPreviewRow row;
        // The header is sheet row 1 and i starts at 0, so index 3 is row 5. Blank rows are skipped
        // but still counted.
        row.rowNumber = static_cast<int>(i) + 2;
        row.name = read.string(raw, name);
        row.category = read.string(raw, category);
        row.purchasePrice = read.real(raw, purchasePrice);
        row.salePrice = read.real(raw, salePrice);
        row.barcode = latinDigits(read.string(raw, barcode));
        row.unit = read.string(raw, unit);
        row.quantity = read.whole(raw, quantity);
        row.active = read.flag(raw, active);
        if (row.name.isEmpty()) row.errors << QStringLiteral("الاسم مطلوب");
        if (row.category.isEmpty()) row.errors << QStringLiteral("التصنيف مطلوب");
        if (row.primaryBarcode().isEmpty()) row.errors << QStringLiteral("الباركود مطلوب");
        // Also catches a missing or unreadable price, which was read as 0. A quantity read as 0
        // that way passes the next rule.
        if (row.salePrice <= 0) row.errors << QStringLiteral("سعر البيع يجب أن يكون أكبر من صفر");
        if (row.quantity < 0) row.errors << QStringLiteral("الكمية لا يمكن أن تكون سالبة");
        rows.append(std::move(row));
    }
    return rows;
}

QStringList missingRequiredFields(const FieldMappings& mappings) {
    QStringList missing;
    for (const ExcelImportFieldConfig& field : ExcelImportFieldConfig::all()) {
        if (!field.required) continue;
        const std::optional<QString> mapped = mappings.value(field.key);
        // An empty header counts as unlinked too: the reader pads short header rows with empty
        // texts, and a fallback column may land on one.
        if (!mapped || mapped->isEmpty()) missing << field.label;
    }
    return missing;
}

}  // namespace dovrel::ImportMapping
