/*
 * Loads and saves the single row of printer settings, leaving the conversion of cells to the row
 * mapping. Both functions first ask the store for its database and, without one, give up quietly:
 * loading returns defaults and saving does nothing.
 */
#include "features/settings/data/printer_settings_table.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/settings/data/printer_settings_row_mapping.h"

namespace dovrel {

PrinterSettings loadPrinterSettings(LocalDatabaseService& store, QStringList* unreadableColumns) {
    auto db = store.operationalDatabase();
    if (!db) return PrinterSettings{};
    const auto row = db->queryFirst(QStringLiteral("SELECT * FROM printer_settings LIMIT 1"));
    // On this path unreadableColumns is left untouched, so an empty list does not prove that a row
    // was read.
    if (!row) return PrinterSettings{};
    return printerSettingsFromRow(*row, unreadableColumns);
}

void savePrinterSettings(LocalDatabaseService& store, const PrinterSettings& settings,
                         const QStringList& keepColumns) {
    auto db = store.operationalDatabase();
    if (!db) return;
    const DbRow row = printerSettingsToRow(settings);
    // Names and values start with the id and grow together in one loop, since values are bound to
    // the placeholders by position.
    QStringList names{QStringLiteral("id")};
    QStringList updates;
    QList<SqlValue> values{static_cast<std::int64_t>(1)};
    for (const auto& [column, value] : row.columns()) {
        names << column;
        values << value;
        // A kept column is still inserted but left out of the update: keeping paper_size leaves
        // the other ten columns to be overwritten.
        if (!keepColumns.contains(column)) {
            updates << column + QStringLiteral(" = excluded.") + column;
        }
    }
    QStringList placeholders;
    for (qsizetype i = 0; i < names.size(); ++i) placeholders << QStringLiteral("?");
    // A missing row is inserted whole; an existing one keeps the columns asked to be kept.
    const QString onConflict =
        updates.isEmpty() ? QStringLiteral("DO NOTHING")
                          : QStringLiteral("DO UPDATE SET ") + updates.join(QStringLiteral(", "));
    db->execute(QStringLiteral("INSERT INTO printer_settings (%1) VALUES (%2) ON CONFLICT(id) %3")
                    .arg(names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")),
                         onConflict),
                values);
}

}  // namespace dovrel
