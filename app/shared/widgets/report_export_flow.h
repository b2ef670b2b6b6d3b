#pragma once

#include "core/services/report_csv_export.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace dovrel {

class ProviderContainer;
class SqliteDatabase;
class SnackBar;

// What the snack bar says at the end of an export.
struct ReportExportTexts {
    QString writtenPrefix = QStringLiteral("تم حفظ الملف: ");  // followed by the path
    QString stopped = QStringLiteral("تم إلغاء تصدير الملف");
    QString failedPrefix = QStringLiteral("تعذر حفظ الملف: ");  // followed by the reason
};

// Asks for the file, then writes it off the window's thread behind a progress dialog that can
// stop it; the snack bar says where it was saved, that it was stopped, or why it failed.
// A cancelled save dialog says nothing. A press while the screen's export runs does nothing.
// The export outlives the screen: left before it ends, the file is still finished and the
// message shown over the window the user is in now.
void exportReport(ProviderContainer& container, QWidget* screen, SnackBar* snackBar,
                  const QString& suggestedFileName, const QStringList& headers,
                  ReportCsvExport::Batches batches, ReportExportTexts texts = {});

// Batches that walk a report a page at a time from its first: `read(db, after)` gives a page's
// lines and the key of the page after it, none at the end.
template <typename Key, typename Read>
ReportCsvExport::Batches pagedBatches(Read read) {
    auto after = std::make_shared<std::optional<Key>>();
    return [read, after](SqliteDatabase& db) {
        auto [lines, next] = read(db, *after);
        *after = next;
        return CsvExportService::RowBatch{std::move(lines), next.has_value()};
    };
}

}  // namespace dovrel
