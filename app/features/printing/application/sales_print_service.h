#pragma once

#include "core/platform/printing_service.h"
#include "features/printing/application/sales_document_input.h"
#include "shared/models/sale.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// Prints a recorded sale: the receipt and the kitchen ticket on the thermal roll, the A4
// invoice. Each print reads the printer, store and invoice design settings as they are when it
// starts and keeps nothing afterwards. The operations never throw: true only when the
// document was printed.
class SalesPrintService {
public:
    explicit SalesPrintService(ProviderContainer& container);

    // Straight to the main printer; no dialog.
    QCoro::Task<bool> printThermalReceipt(QString branchName, Sale sale);
    // Straight to the kitchen printer, else through the system print dialog.
    QCoro::Task<bool> printKitchenTicket(QString branchName, Sale sale);
    // Straight to the main printer, else through the system print dialog.
    QCoro::Task<bool> printInvoice(QString branchName, Sale sale);

    // The documents' PDF bytes; throw std::exception when one cannot be made.
    QByteArray buildReceiptPdf(const QString& branchName, const Sale& sale) const;
    QByteArray buildKitchenTicketPdf(const QString& branchName, const Sale& sale) const;
    QByteArray buildInvoicePdf(const QString& branchName, const Sale& sale) const;

private:
    SalesDocumentInput prepare(const QString& branchName, const Sale& sale) const;
    static QByteArray receiptPdf(const SalesDocumentInput& input);
    static QByteArray kitchenTicketPdf(const SalesDocumentInput& input);
    static QByteArray invoicePdf(const SalesDocumentInput& input);
    struct BuiltDocument {
        PrinterSettings printer;
        QByteArray pdf;
    };
    // The document and the printer settings it was built with; none (logged) when it failed.
    std::optional<BuiltDocument> build(const QString& branchName, const Sale& sale,
                                       QByteArray (*makePdf)(const SalesDocumentInput&),
                                       const char* what, const QString& jobName) const;
    static std::optional<QByteArray> loadLogoImage(const QString& path);
    static QCoro::Task<bool> tryDirectPrint(QByteArray pdf, PrintPageFormat format, QString jobName,
                                            QString printerName, QString printerUrl);
    static bool directPrint(PrintingService& printing, const QByteArray& pdf,
                            const PrintPageFormat& format, const QString& jobName,
                            const QString& printerName, const QString& printerUrl);
    static bool openPrintPreview(const QByteArray& pdf, const QString& jobName);

    ProviderContainer* container_;
};

}  // namespace dovrel
