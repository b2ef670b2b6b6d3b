/*
 * Holds the invoice design as a plain value with its defaults, plus a way to derive a changed
 * copy. A caller fills in only the wanted fields of Changes and passes it to copyWith, which
 * leaves the original untouched. No value is checked on the way.
 */
#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// What a printed sales invoice shows. paperSize and showBarcode are kept for the settings
// screen only; no document reads them.
struct InvoiceDesignSettings {
    // An unset field means "leave as it is", which is why each one is optional: false and empty
    // text remain usable as new values. A new setting needs a field here, a member below and a
    // line in copyWith.
    struct Changes {
        std::optional<bool> showStoreName{};
        std::optional<bool> showLogo{};
        std::optional<bool> showPhone{};
        std::optional<bool> showAddress{};
        std::optional<bool> showTaxNumber{};
        std::optional<bool> showBarcode{};
        std::optional<QString> paperSize{};
        std::optional<double> fontScale{};
        std::optional<QString> headerText{};
        std::optional<QString> footerText{};
        std::optional<bool> showDiscount{};
        std::optional<bool> showTax{};
        std::optional<bool> showCashier{};
        std::optional<bool> showBranch{};
    };

    // These defaults are what a default-constructed record carries before any change is applied.
    bool showStoreName = true;
    bool showLogo = true;
    bool showPhone = true;
    bool showAddress = true;
    bool showTaxNumber = false;
    bool showBarcode = true;
    QString paperSize = QStringLiteral("80mm");
    double fontScale = 1.0;
    QString headerText = QStringLiteral("فاتورة بيع");
    // Not the store's closing note: the tanween sits after the alef here.
    QString footerText = QStringLiteral("شكراً لزيارتكم");
    bool showDiscount = true;
    bool showTax = false;
    bool showCashier = true;
    bool showBranch = true;

    InvoiceDesignSettings copyWith(const Changes& c) const {
        InvoiceDesignSettings s = *this;
        // The condition tests whether a value was given, not whether it is true, so a given false
        // does switch the store name off.
        if (c.showStoreName) s.showStoreName = *c.showStoreName;
        if (c.showLogo) s.showLogo = *c.showLogo;
        if (c.showPhone) s.showPhone = *c.showPhone;
        if (c.showAddress) s.showAddress = *c.showAddress;
        if (c.showTaxNumber) s.showTaxNumber = *c.showTaxNumber;
        if (c.showBarcode) s.showBarcode = *c.showBarcode;
        if (c.paperSize) s.paperSize = *c.paperSize;
        if (c.fontScale) s.fontScale = *c.fontScale;
        if (c.headerText) s.headerText = *c.headerText;
        if (c.footerText) s.footerText = *c.footerText;
        if (c.showDiscount) s.showDiscount = *c.showDiscount;
        if (c.showTax) s.showTax = *c.showTax;
        if (c.showCashier) s.showCashier = *c.showCashier;
        if (c.showBranch) s.showBranch = *c.showBranch;
        return s;
    }

    // Compares all members, the font scale exactly, so even a tiny rounding difference makes two
    // designs unequal.
    friend bool operator==(const InvoiceDesignSettings&, const InvoiceDesignSettings&) = default;
};

}  // namespace dovrel
