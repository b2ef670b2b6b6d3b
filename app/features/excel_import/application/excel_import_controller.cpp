/*
 * Takes a workbook from the file dialog or a path to a preview and then to a product import.
 * Reading and parsing run on a worker, and finishRead brings the result back into the state along
 * with the raw rows, which updateFieldMapping needs to rebuild the preview. importValidRows hands
 * the valid rows to the shared runner, whose signals then drive the progress and the end. The
 * isLoading and isImporting flags keep a read and an import from overlapping, and importing_ holds
 * the number of rows under way, zero when there are none.
 */
#include "features/excel_import/application/excel_import_controller.h"

#include "core/platform/platform_services.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/excel_import/data/xlsx_reader.h"
#include "features/excel_import/excel_import_log.h"
#include "features/products/application/products_providers.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

namespace dovrel {

ExcelImportController::ExcelImportController(ProviderContainer& container)
    : container_(container) {
    ProductImportRunner& runner = container_.read(productImportRunnerProvider);
    connect(&runner, &ProductImportRunner::progressed, this, [this](int written, int total) {
        // Zero means that no import started here is under way, so a runner signal that comes then
        // is not for this state. The two handlers below keep the same guard.
        if (importing_ == 0) return;
        ExcelImportState next = state();
        next.importWritten = written;
        next.importTotal = total;
        setState(std::move(next));
    });
    connect(&runner, &ProductImportRunner::committed, this, [this] {
        if (importing_ == 0) return;
        // The count is taken and zeroed before the state changes and the signal goes out, so a
        // listener already finds the controller idle. It is the number of rows handed to the
        // runner, not the last progress figure.
        const int count = std::exchange(importing_, 0);
        headers_.clear();
        rawRows_.clear();
        setState(ExcelImportState{});
        Q_EMIT importFinished(count);
    });
    connect(&runner, &ProductImportRunner::failed, this, [this] {
        if (importing_ != 0) importFailed();
    });
}

ExcelImportController::~ExcelImportController() {
    // Blocks until the read still held has ended, so that it does not outlive the controller.
    if (reading_) reading_->waitForFinished();
}

// Ends a load with a message. The file name, mappings and rows of an earlier preview stay as they
// were.
void ExcelImportController::fail(const QString& message) {
    ExcelImportState next = state();
    next.isLoading = false;
    next.errorMessage = message;
    setState(std::move(next));
}

void ExcelImportController::pickAndPreview() {
    if (state().isLoading || state().isImporting) return;
    ExcelImportState loading = state();
    // Raised before the dialog opens, so a second call made while the dialog is up is refused by
    // the check above.
    loading.isLoading = true;
    loading.errorMessage.reset();
    setState(loading);
    std::optional<QString> path;
    try {
        path = platform().fileDialogs->openFile(QStringLiteral("اختيار ملف Excel"),
                                                {QStringLiteral("xlsx"), QStringLiteral("xls")});
    } catch (const std::exception& e) {
        qCWarning(logExcelImport, "the file dialog failed: %s", e.what());
        fail(parseFailure);
        return;
    }
    // A cancelled dialog is no error: the flag comes down, an earlier preview stays, and
    // previewFinished is not sent.
    if (!path || path->isEmpty()) {
        ExcelImportState next = state();
        next.isLoading = false;
        setState(std::move(next));
        return;
    }
    startReading(*path);
}

// Runs on the worker and works on nothing but the path and its own locals, so it shares no state
// with the controller. An unset sheet is the mark of failure that finishRead tests. Whatever is
// thrown is turned into a message for the user and a separate text for the log.
ExcelImportController::ReadResult ExcelImportController::readAndPreview(const QString& path) {
    ReadResult result;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.message = readFailure;
            result.failure = file.errorString();
            return result;
        }
        // Bigger than any workbook the reader would take: refused without reading it.
        if (file.size() > kMaxWorkbookBytes) {
            result.message = parseFailure;
            result.failure = QStringLiteral("the file is larger than any workbook taken");
            return result;
        }
        const QByteArray content = file.readAll();
        // readAll returns what it got even when a read breaks off, so the error must be checked or
        // a cut-off file would go to the parser.
        if (file.error() != QFileDevice::NoError) {
            result.message = readFailure;
            result.failure = file.errorString();
            return result;
        }
        ParsedExcelSheet sheet = XlsxReader::read(content);
        result.mappings = ImportMapping::buildAutoMappings(sheet.headers);
        result.rows = ImportMapping::buildPreviewRows(sheet.headers, sheet.rows, result.mappings);
        // Moved in last: if building the mappings or the rows throws, the sheet stays unset and
        // the half-filled result counts as failed.
        result.sheet = std::move(sheet);
    } catch (const std::exception& e) {
        result.message = parseFailure;
        result.failure = QString::fromUtf8(e.what());
    } catch (...) {
        result.message = parseFailure;
        result.failure = QStringLiteral("unknown failure");
    }
    return result;
}

void ExcelImportController::previewFile(const QString& path) {
    if (state().isLoading || state().isImporting) return;
    ExcelImportState loading = state();
    loading.isLoading = true;
    loading.errorMessage.reset();
    setState(loading);
    startReading(path);
}

// The file is opened, read and parsed on a worker: a big one must not hold the window.
void ExcelImportController::startReading(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    // Replacing the watcher destroys the previous one together with its connection, so an older
    // read can no longer report.
    reading_ = std::make_unique<QFutureWatcher<ReadResult>>();
    QFutureWatcher<ReadResult>* watcher = reading_.get();
    // Connected before setFuture, so that even a read that ends at once is reported.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, fileName] {
        if (watcher != reading_.get()) return;
        finishRead(fileName, watcher->result());
    });
    watcher->setFuture(
        QtConcurrent::run(backgroundPool(), &ExcelImportController::readAndPreview, path));
}

// Puts a finished read into the state. previewFinished follows the state change on both paths, so
// listeners see the final state, be it rows or an error.
void ExcelImportController::finishRead(const QString& fileName, const ReadResult& result) {
    if (!result.sheet) {
        qCWarning(logExcelImport, "the workbook could not be read: %s", qUtf8Printable(result.failure));
        fail(result.message);
        Q_EMIT previewFinished();
        return;
    }
    // The unmapped headers and rows are kept so that a changed mapping can be applied without
    // opening the file again.
    headers_ = result.sheet->headers;
    rawRows_ = result.sheet->rows;
    ExcelImportState next = state();
    next.fileName = fileName;
    next.sheetName = result.sheet->sheetName;
    next.detectedHeaders = headers_;
    next.fieldMappings = result.mappings;
    next.rows = result.rows;
    next.isLoading = false;
    next.errorMessage.reset();
    setState(std::move(next));
    Q_EMIT previewFinished();
}

void ExcelImportController::updateFieldMapping(const QString& fieldKey,
                                               const std::optional<QString>& header) {
    if (state().isImporting) return;
    ExcelImportState next = state();
    // A field set to no header keeps its key with an empty value. All the preview rows are then
    // built again from the raw ones, as one mapping can change the validity of any row.
    next.fieldMappings.insert(fieldKey, header);
    next.rows = ImportMapping::buildPreviewRows(headers_, rawRows_, next.fieldMappings);
    next.errorMessage.reset();
    setState(std::move(next));
}

// Returns true once the runner has taken the rows; the outcome comes later through importFinished.
// False has two forms: when busy or without valid rows nothing changes and no signal is sent,
// while a failed start sets the error and emits importFinished(-1).
bool ExcelImportController::importValidRows() {
    if (state().isLoading || state().isImporting) return false;
    QList<ProductImportRow> rows;
    for (const ImportPreviewRow& r : state().rows) {
        // Invalid rows are passed over without stopping the import: with 10 rows of which 3 are
        // invalid, 7 go to the runner and a commit reports 7.
        if (!r.isValid()) continue;
        rows.append({r.name, r.category, r.purchasePrice, r.salePrice, r.primaryBarcode(), r.unit,
                     r.quantity});
    }
    if (rows.isEmpty()) return false;
    const QString branchId = container_.read(selectedBranchProvider).state();
    ExcelImportState next = state();
    next.isImporting = true;
    next.importWritten = 0;
    next.importTotal = 0;
    next.errorMessage.reset();
    setState(next);
    // Set before start, because a runner signal sent during that call would be ignored while this
    // is zero.
    importing_ = static_cast<int>(rows.size());
    bool started = false;
    try {
        started = container_.read(productImportRunnerProvider).start(rows, branchId);
    } catch (const std::exception& e) {
        // An exception counts as a refused start: started stays false and the branch below clears
        // the importing state.
        qCWarning(logExcelImport, "the import could not start: %s", e.what());
    }
    if (!started) {
        importFailed();
        return false;
    }
    return true;
}

// Clears the progress but keeps the preview rows and mappings, so the import can be tried again
// without a new read. The -1 tells listeners of failure, as a finished import reports at least 1.
void ExcelImportController::importFailed() {
    importing_ = 0;
    ExcelImportState next = state();
    next.isImporting = false;
    next.importWritten = 0;
    next.importTotal = 0;
    next.errorMessage = importFailure;
    setState(std::move(next));
    Q_EMIT importFinished(-1);
}

void ExcelImportController::reset() {
    // A running import cannot be called back from here, so its state is kept until the runner
    // reports the end.
    if (state().isImporting) return;
    // A read still running ends unseen: its file must not fill the emptied state.
    reading_.reset();
    headers_.clear();
    rawRows_.clear();
    setState(ExcelImportState{});
}

}  // namespace dovrel
