/*
 * Passes label documents to the PDF build, either on the caller's thread or on the background
 * pool.
 */
#include "features/barcode_printing/application/barcode_label_service.h"

#include "core/services/background_pool.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"

#include <QException>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <stdexcept>

namespace dovrel {

namespace {

// A failure that crosses back from the worker thread with its text.
class LabelBuildFailure final : public QException {
public:
    explicit LabelBuildFailure(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }
    // Qt keeps a clone and rethrows it through raise(); without both overrides the reader would
    // get a bare QException and lose the text.
    void raise() const override { throw *this; }
    LabelBuildFailure* clone() const override { return new LabelBuildFailure(*this); }

private:
    std::string what_;
};

}  // namespace

QString BarcodeLabelService::resolveBarcode(const Product& product) {
    return LabelSheetLayout::resolveBarcode(product);
}

QByteArray BarcodeLabelService::buildPdf(const LabelDocumentInput& input) const {
    return buildBarcodeLabelPdf(input);
}

QFuture<QByteArray> BarcodeLabelService::buildPdfInBackground(LabelDocumentInput input) const {
    // The job owns its input, so the caller's copy may go away while it runs.
    return QtConcurrent::run(backgroundPool(), [input = std::move(input)] {
        try {
            return buildBarcodeLabelPdf(input);
        } catch (const std::exception& e) {
            // An exception that is no QException would reach the future's reader as
            // QUnhandledException, without its own message.
            throw LabelBuildFailure(e.what());
        }
    });
}

}  // namespace dovrel
