/*
 * Converts printer settings to and from a database row keyed by column name. Writing turns each
 * field into one cell; reading passes each cell through a helper that checks the type it holds and
 * falls back field by field. The constants below are shared by both directions and by the column
 * list, so each column is spelled in one place. Cells that fail the check are logged and, when the
 * caller passes a list, named in it.
 */
#include "features/settings/data/printer_settings_row_mapping.h"
#include "features/settings/settings_log.h"

#include <QDebug>

#include <cstdint>

namespace dovrel {

namespace {

const QString kMainName = QStringLiteral("main_printer_name");
const QString kMainUrl = QStringLiteral("main_printer_url");
const QString kKitchenName = QStringLiteral("kitchen_printer_name");
const QString kKitchenUrl = QStringLiteral("kitchen_printer_url");
const QString kLabelName = QStringLiteral("label_printer_name");
const QString kLabelUrl = QStringLiteral("label_printer_url");
const QString kPaperSize = QStringLiteral("paper_size");
const QString kAutoPrint = QStringLiteral("auto_print");
const QString kKitchenPrint = QStringLiteral("kitchen_print");
const QString kReceiptHeader = QStringLiteral("receipt_header");
const QString kReceiptFooter = QStringLiteral("receipt_footer");

// The warning is logged even when no list is passed. Columns are appended in reading order, and
// entries already in the list stay.
void reject(const QString& column, QStringList* unreadable) {
    qCWarning(logSettings, "the stored printer setting %s is kept but not used", qPrintable(column));
    if (unreadable) unreadable->append(column);
}

// Only a text cell is accepted: a number or NULL is reported and replaced by the fallback, while
// an empty text is a valid value and is returned as it is.
QString textOr(const DbRow& row, const QString& column, const QString& fallback,
               QStringList* unreadable) {
    const SqlValue& v = row.value(column);
    if (const auto* text = std::get_if<QString>(&v)) return *text;
    reject(column, unreadable);
    return fallback;
}

// Rows from before the label printer existed may hold NULL there.
QString textOrEmpty(const DbRow& row, const QString& column, QStringList* unreadable) {
    // NULL is tested first because textOr would report it as unreadable.
    if (isNull(row.value(column))) return QString();
    return textOr(row, column, QString(), unreadable);
}

bool flagOr(const DbRow& row, const QString& column, bool fallback, QStringList* unreadable) {
    const SqlValue& v = row.value(column);
    // An integer other than 1 reads as false without being reported, so 0 and 2 both give false;
    // the fallback is used only when the cell holds no integer.
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i == 1;
    reject(column, unreadable);
    return fallback;
}

}  // namespace

const QStringList& printerSettingsColumns() {
    static const QStringList columns = {
        kMainName,  kMainUrl,   kKitchenName, kKitchenUrl,   kLabelName,     kLabelUrl,
        kPaperSize, kAutoPrint, kKitchenPrint, kReceiptHeader, kReceiptFooter,
    };
    return columns;
}

// A new field needs an entry here, in the column list and in printerSettingsFromRow; nothing at
// compile time ties the three together.
DbRow printerSettingsToRow(const PrinterSettings& s) {
    return DbRow{
        {kMainName, s.mainPrinterName},
        {kMainUrl, s.mainPrinterUrl},
        {kKitchenName, s.kitchenPrinterName},
        {kKitchenUrl, s.kitchenPrinterUrl},
        {kLabelName, s.labelPrinterName},
        {kLabelUrl, s.labelPrinterUrl},
        {kPaperSize, s.paperSize},
        {kAutoPrint, sqlFlag(s.autoPrint)},
        {kKitchenPrint, sqlFlag(s.kitchenPrint)},
        {kReceiptHeader, s.receiptHeader},
        {kReceiptFooter, s.receiptFooter},
    };
}

PrinterSettings printerSettingsFromRow(const DbRow& row, QStringList* unreadableColumns) {
    const PrinterSettings d;
    QStringList* bad = unreadableColumns;
    PrinterSettings s;
    s.mainPrinterName = textOr(row, kMainName, d.mainPrinterName, bad);
    s.mainPrinterUrl = textOr(row, kMainUrl, d.mainPrinterUrl, bad);
    s.kitchenPrinterName = textOr(row, kKitchenName, d.kitchenPrinterName, bad);
    s.kitchenPrinterUrl = textOr(row, kKitchenUrl, d.kitchenPrinterUrl, bad);
    s.labelPrinterName = textOrEmpty(row, kLabelName, bad);
    s.labelPrinterUrl = textOrEmpty(row, kLabelUrl, bad);
    s.paperSize = textOr(row, kPaperSize, d.paperSize, bad);
    s.autoPrint = flagOr(row, kAutoPrint, d.autoPrint, bad);
    s.kitchenPrint = flagOr(row, kKitchenPrint, d.kitchenPrint, bad);
    s.receiptHeader = textOr(row, kReceiptHeader, d.receiptHeader, bad);
    s.receiptFooter = textOr(row, kReceiptFooter, d.receiptFooter, bad);
    return s;
}

}  // namespace dovrel
