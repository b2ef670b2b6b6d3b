#pragma once

#include "core/state/state_controller.h"
#include "features/excel_import/application/excel_import_state.h"
#include "features/excel_import/data/parsed_excel_sheet.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QPointer>

#include <memory>
#include <optional>

namespace dovrel {

class ProviderContainer;

// The product import: reads the chosen workbook's first sheet and previews it on a worker
// thread (the state says it is loading meanwhile), links fields to columns, and imports the
// valid rows into the catalog in one transaction, written on a worker thread too.
class ExcelImportController final : public StateController<ExcelImportState> {
    Q_OBJECT

public:
    static inline const QString readFailure = QStringLiteral("تعذر قراءة الملف المختار.");
    static inline const QString parseFailure =
        QStringLiteral("تعذر تحليل ملف Excel. تأكد من أن الصف الأول يحتوي رؤوس أعمدة واضحة.");
    static inline const QString importFailure =
        QStringLiteral("تعذر استيراد المنتجات، ولم يتغير شيء في الكتالوج.");

    explicit ExcelImportController(ProviderContainer& container);
    ~ExcelImportController() override;

    // Asks for a file; a cancel changes nothing.
    void pickAndPreview();
    // Reads and previews that file on a worker thread; done when isLoading is false again.
    // Nothing while a read or an import runs.
    void previewFile(const QString& path);
    void updateFieldMapping(const QString& fieldKey, const std::optional<QString>& header);
    // Hands the valid rows to the catalog's import, which writes them on a worker thread while
    // the state counts them; done when importFinished is emitted. False when nothing started:
    // no valid rows, or an import or a read is running.
    bool importValidRows();
    // Nothing while an import runs. A read that runs is dropped.
    void reset();

Q_SIGNALS:
    void previewFinished();
    // The number of rows handed to the catalog, which took them and is published; -1 when the
    // import failed (the error message says so and nothing changed).
    void importFinished(int count);

private:
    struct ReadResult {
        std::optional<ParsedExcelSheet> sheet;
        QList<ImportPreviewRow> rows;
        FieldMappings mappings;
        QString message;  // what the user is told when there is no sheet
        QString failure;  // why, for the log
    };
    // Past this a file is refused unread.
    static constexpr qint64 kMaxWorkbookBytes = 200LL * 1024 * 1024;
    static ReadResult readAndPreview(const QString& path);
    void startReading(const QString& path);
    void finishRead(const QString& fileName, const ReadResult& result);
    void fail(const QString& message);
    void importFailed();

    ProviderContainer& container_;
    QStringList headers_;
    QList<QStringList> rawRows_;
    std::unique_ptr<QFutureWatcher<ReadResult>> reading_;
    int importing_ = 0;  // the rows handed to the running import
};

}  // namespace dovrel
