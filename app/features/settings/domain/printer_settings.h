/*
 * Holds the printer choices and receipt options as a plain value, with defaults, and derives
 * changed copies from it. The row mapping also uses a default-constructed record as the source of
 * its fallbacks, so changing a default here changes what an unreadable column turns into.
 */
#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// Which system printer serves each printing role, and how receipts are printed. A role
// without a chosen printer has an empty name and address.
struct PrinterSettings {
    // To clear a role, set both its name and its address to empty text; leaving them unset keeps
    // the current printer.
    struct Changes {
        std::optional<QString> mainPrinterName{};
        std::optional<QString> mainPrinterUrl{};
        std::optional<QString> kitchenPrinterName{};
        std::optional<QString> kitchenPrinterUrl{};
        std::optional<QString> labelPrinterName{};
        std::optional<QString> labelPrinterUrl{};
        std::optional<QString> paperSize{};
        std::optional<bool> autoPrint{};
        std::optional<bool> kitchenPrint{};
        std::optional<QString> receiptHeader{};
        std::optional<QString> receiptFooter{};
    };

    QString mainPrinterName;
    QString mainPrinterUrl;
    QString kitchenPrinterName;
    QString kitchenPrinterUrl;
    QString labelPrinterName;
    QString labelPrinterUrl;
    QString paperSize = QStringLiteral("80mm");  // "80mm", "58mm" or "A4" in practice; any text
    bool autoPrint = false;
    bool kitchenPrint = false;
    QString receiptHeader = QStringLiteral("Dovrel Pos");
    QString receiptFooter = QStringLiteral("شكراً لزيارتكم");

    PrinterSettings copyWith(const Changes& c) const {
        PrinterSettings s = *this;
        // Name and address are applied separately, so a caller switching printers must give both,
        // or the new name stays paired with the old address.
        if (c.mainPrinterName) s.mainPrinterName = *c.mainPrinterName;
        if (c.mainPrinterUrl) s.mainPrinterUrl = *c.mainPrinterUrl;
        if (c.kitchenPrinterName) s.kitchenPrinterName = *c.kitchenPrinterName;
        if (c.kitchenPrinterUrl) s.kitchenPrinterUrl = *c.kitchenPrinterUrl;
        if (c.labelPrinterName) s.labelPrinterName = *c.labelPrinterName;
        if (c.labelPrinterUrl) s.labelPrinterUrl = *c.labelPrinterUrl;
        if (c.paperSize) s.paperSize = *c.paperSize;
        if (c.autoPrint) s.autoPrint = *c.autoPrint;
        if (c.kitchenPrint) s.kitchenPrint = *c.kitchenPrint;
        if (c.receiptHeader) s.receiptHeader = *c.receiptHeader;
        if (c.receiptFooter) s.receiptFooter = *c.receiptFooter;
        return s;
    }

    // Exact comparison of all fields; texts that differ only in case or spacing count as
    // different.
    friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

}  // namespace dovrel
