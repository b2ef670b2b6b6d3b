/*
 * Holds the label sheet design as a plain value with defaults and derives changed copies from it
 * through a set of optional changes.
 */
#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// The barcode label sheet. Lengths are millimetres.
struct LabelDesignSettings {
    // Starts with nothing set, so copyWith given an empty Changes returns an equal copy as long as
    // no scale or length is NaN.
    struct Changes {
        std::optional<QString> labelSize{};
        std::optional<int> columns{};
        std::optional<int> rows{};
        std::optional<bool> showProductName{};
        std::optional<bool> showPrice{};
        std::optional<bool> showBarcode{};
        std::optional<bool> showCategory{};
        std::optional<double> fontScale{};
        std::optional<double> barcodeScale{};
        std::optional<double> margin{};
        std::optional<double> padding{};
    };

    QString labelSize = QStringLiteral("50x30");  // template id: width x height
    // Independent of labelSize: choosing another size through copyWith does not adjust the columns
    // or rows. The defaults give 2 x 5 = 10 labels.
    int columns = 2;
    int rows = 5;
    bool showProductName = true;
    bool showPrice = true;
    bool showBarcode = true;
    bool showCategory = false;
    double fontScale = 1.0;
    double barcodeScale = 1.0;
    double margin = 4.0;   // outer margin of the sheet
    double padding = 4.0;  // inner spacing of a label

    LabelDesignSettings copyWith(const Changes& c) const {
        LabelDesignSettings s = *this;
        if (c.labelSize) s.labelSize = *c.labelSize;
        // Presence is tested, not the number, so a given 0 is applied too; limits have to be
        // enforced by the caller.
        if (c.columns) s.columns = *c.columns;
        if (c.rows) s.rows = *c.rows;
        if (c.showProductName) s.showProductName = *c.showProductName;
        if (c.showPrice) s.showPrice = *c.showPrice;
        if (c.showBarcode) s.showBarcode = *c.showBarcode;
        if (c.showCategory) s.showCategory = *c.showCategory;
        if (c.fontScale) s.fontScale = *c.fontScale;
        if (c.barcodeScale) s.barcodeScale = *c.barcodeScale;
        if (c.margin) s.margin = *c.margin;
        if (c.padding) s.padding = *c.padding;
        return s;
    }

    friend bool operator==(const LabelDesignSettings&, const LabelDesignSettings&) = default;
};

}  // namespace dovrel
