/*
 * Takes a sale from settings to paper. Each print operation calls build, which gathers the input
 * through prepare, renders the PDF and returns it with the printer settings it used;
 * tryDirectPrint then sends it to the configured printer on a background thread. The kitchen
 * ticket and the invoice fall back to the print dialog when that gives false, the receipt does
 * not. Failures on the print path are logged or reduced to false, while the functions that return
 * bare PDF bytes let exceptions out.
 */
#include "features/printing/application/sales_print_service.h"

#include "core/platform/platform_services.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "core/utils/asset_pictures.h"
#include "core/utils/local_image_helper.h"
#include "features/printing/application/invoice_content_builder.h"
#include "features/printing/application/thermal_content_builder.h"
#include "features/printing/data/invoice_pdf.h"
#include "features/printing/data/thermal_pdf.h"
#include "features/printing/domain/receipt_footer.h"
#include "features/printing/domain/sales_page_formats.h"
#include "features/printing/printing_log.h"

#include <QCoroFuture>
#include <QDebug>
#include <QtConcurrent>

#include <exception>
#include <memory>
#include <stdexcept>

namespace dovrel {

namespace {

void warn(const char* what, const QString& jobName, const std::exception& e) {
    qCWarning(logPrinting, "%s %s failed: %s", what, qPrintable(jobName), e.what());
}

}  // namespace

// The container is kept as a plain pointer and has to outlive the calls that read settings through
// it.
SalesPrintService::SalesPrintService(ProviderContainer& container) : container_(&container) {}

// Gathers all settings in one go, so that the document is laid out from a single set of values
// even if they are changed later.
SalesDocumentInput SalesPrintService::prepare(const QString& branchName, const Sale& sale) const {
    SalesDocumentInput input;
    input.sale = sale;
    input.branchName = branchName;
    input.printer = container_->read(printerSettingsProvider).state();
    input.store = container_->read(storeSettingsProvider).state();
    input.design = container_->read(invoiceDesignSettingsProvider).state();
    const QString ownLogo = input.store.logoPath.trimmed();
    // The store's own picture needs both the switch and a path that is not blank; in the other
    // cases the brand picture is loaded.
    input.logo = loadLogoImage(input.design.showLogo && !ownLogo.isEmpty() ? ownLogo
                                                                           : AssetPictures::kBrand);
    input.footer = resolveReceiptFooter(input.printer.receiptFooter, input.design.footerText,
                                        input.store.invoiceMessage, input.store.footerNote);
    return input;
}

// The exception thrown here reaches build during a print, which logs it and gives up the document;
// the functions returning PDF bytes pass it on to their caller.
std::optional<QByteArray> SalesPrintService::loadLogoImage(const QString& path) {
    std::optional<QByteArray> bytes = LocalImageHelper::loadBytes(path);
    if (!bytes) {
        // A missing logo leaves the document without one; a logo file that is there but
        // cannot be read stops the print.
        if (!LocalImageHelper::isAssetPath(path) && LocalImageHelper::hasImage(path)) {
            throw std::runtime_error("the logo file could not be read");
        }
        return std::nullopt;
    }
    // A file that loads with zero bytes is treated like a missing logo and does not stop the
    // print.
    if (bytes->isEmpty()) return std::nullopt;
    return bytes;
}

// Static like its two siblings, so its address fits the plain function pointer that build takes.
QByteArray SalesPrintService::receiptPdf(const SalesDocumentInput& input) {
    return ThermalPdf::render(ThermalContentBuilder::build(input, ThermalDocumentMode::receipt),
                              SalesPageFormats::rollWidth(input.printer.paperSize),
                              SalesPageFormats::receiptMargin);
}

QByteArray SalesPrintService::kitchenTicketPdf(const SalesDocumentInput& input) {
    return ThermalPdf::render(ThermalContentBuilder::build(input, ThermalDocumentMode::ticket),
                              SalesPageFormats::rollWidth(input.printer.paperSize),
                              SalesPageFormats::ticketMargin);
}

QByteArray SalesPrintService::invoicePdf(const SalesDocumentInput& input) {
    return InvoicePdf::render(InvoiceContentBuilder::build(input));
}

QByteArray SalesPrintService::buildReceiptPdf(const QString& branchName, const Sale& sale) const {
    return receiptPdf(prepare(branchName, sale));
}

QByteArray SalesPrintService::buildKitchenTicketPdf(const QString& branchName,
                                                    const Sale& sale) const {
    return kitchenTicketPdf(prepare(branchName, sale));
}

QByteArray SalesPrintService::buildInvoicePdf(const QString& branchName, const Sale& sale) const {
    return invoicePdf(prepare(branchName, sale));
}

// Shared first half of the three print operations, which differ in the function passed as makePdf.
// The printer settings travel with the PDF so that the page format and printer chosen later match
// the paper size it was rendered for.
std::optional<SalesPrintService::BuiltDocument> SalesPrintService::build(
    const QString& branchName, const Sale& sale, QByteArray (*makePdf)(const SalesDocumentInput&),
    const char* what, const QString& jobName) const {
    try {
        const SalesDocumentInput input = prepare(branchName, sale);
        return BuiltDocument{input.printer, makePdf(input)};
    } catch (const std::exception& e) {
        warn(what, jobName, e);
        return std::nullopt;
    }
}

// Sale and branch name are taken by value because a coroutine may outlive its caller's variables.
// Invoice number "A-12" gives the job name "A-12-thermal".
QCoro::Task<bool> SalesPrintService::printThermalReceipt(QString branchName, Sale sale) {
    const QString jobName = sale.invoiceNumber + QStringLiteral("-thermal");
    const std::optional<BuiltDocument> built = build(branchName, sale, &receiptPdf, "the receipt", jobName);
    if (!built) co_return false;
    // Both references point into built, which lives in the coroutine frame and so stays valid
    // across the await.
    const PrinterSettings& printer = built->printer;
    const QByteArray& pdf = built->pdf;
    const PrintPageFormat format = SalesPageFormats::roll(printer.paperSize);
    const bool printed = co_await tryDirectPrint(pdf, format, jobName, printer.mainPrinterName,
                                                 printer.mainPrinterUrl);
    co_return printed;
}

QCoro::Task<bool> SalesPrintService::printKitchenTicket(QString branchName, Sale sale) {
    const QString jobName = sale.invoiceNumber + QStringLiteral("-kitchen");
    const std::optional<BuiltDocument> built = build(branchName, sale, &kitchenTicketPdf, "the kitchen ticket", jobName);
    if (!built) co_return false;
    const PrinterSettings& printer = built->printer;
    const QByteArray& pdf = built->pdf;
    const PrintPageFormat format = SalesPageFormats::roll(printer.paperSize);
    const bool printed = co_await tryDirectPrint(pdf, format, jobName, printer.kitchenPrinterName,
                                                 printer.kitchenPrinterUrl);
    // The dialog opens only after direct printing gave false, which covers an unset or unlisted
    // printer as well as a failed job. It is opened here and not in the pool task, because Qt
    // widgets belong to the GUI thread.
    co_return printed || openPrintPreview(pdf, jobName);
}

QCoro::Task<bool> SalesPrintService::printInvoice(QString branchName, Sale sale) {
    const QString jobName = sale.invoiceNumber + QStringLiteral("-invoice");
    const std::optional<BuiltDocument> built = build(branchName, sale, &invoicePdf, "the invoice", jobName);
    if (!built) co_return false;
    const PrinterSettings& printer = built->printer;
    const QByteArray& pdf = built->pdf;
    const PrintPageFormat format = SalesPageFormats::a4Format();
    // After this await no member of the service is used, as both helpers are static and work on
    // values in the frame.
    const bool printed = co_await tryDirectPrint(pdf, format, jobName, printer.mainPrinterName,
                                                 printer.mainPrinterUrl);
    co_return printed || openPrintPreview(pdf, jobName);
}

QCoro::Task<bool> SalesPrintService::tryDirectPrint(QByteArray pdf, PrintPageFormat format,
                                                    QString jobName, QString printerName,
                                                    QString printerUrl) {
    // Not trimmed: a name of spaces is a name.
    if (printerName.isEmpty() || printerUrl.isEmpty()) co_return false;
    std::shared_ptr<PrintingService> printing = platform().printing;
    if (!printing) co_return false;
    // The print server may be slow to answer; the screen must not wait for it. The future is
    // named: GCC 12 destroys an awaited temporary future twice.
    QFuture<bool> printed = QtConcurrent::run(backgroundPool(), [=] {
        return directPrint(*printing, pdf, format, jobName, printerName, printerUrl);
    });
    co_return co_await printed;
}

// Runs on a pool thread. Exceptions are caught here because one left in the future would be thrown
// again at the await and escape from the print operation.
bool SalesPrintService::directPrint(PrintingService& printing, const QByteArray& pdf,
                                    const PrintPageFormat& format, const QString& jobName,
                                    const QString& printerName, const QString& printerUrl) {
    try {
        if (!printing.canListPrinters()) return false;
        for (const PrinterInfo& listed : printing.listPrinters()) {
            // The first entry matching by address or name is taken, and its listed name is used
            // for the job. If "Kitchen" was stored and the same address is now listed as "Kitchen
            // 2", the job goes to "Kitchen 2".
            if (listed.url == printerUrl || listed.name == printerName) {
                // This result is final: after a refused job no further entry is tried.
                return printing.printPdf(listed.name, pdf, jobName, format);
            }
        }
        qCWarning(logPrinting, "the printer %s is not listed", qPrintable(printerName));
        return false;
    } catch (const std::exception& e) {
        warn("printing", jobName, e);
        return false;
    }
}

// Returns once the dialog call does, and reports a missing service or an exception as false, like
// a cancelled dialog.
bool SalesPrintService::openPrintPreview(const QByteArray& pdf, const QString& jobName) {
    const std::shared_ptr<PrintingService> printing = platform().printing;
    if (!printing) return false;
    try {
        // True only when the user printed: a cancelled dialog printed nothing.
        return printing->printWithDialog(pdf, jobName);
    } catch (const std::exception& e) {
        warn("the print dialog for", jobName, e);
        return false;
    }
}

}  // namespace dovrel
