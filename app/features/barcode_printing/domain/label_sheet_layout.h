#pragma once

#include "features/barcode_printing/domain/barcode_label_template.h"
#include "features/barcode_printing/domain/barcode_print_item.h"
#include "features/settings/domain/label_design_settings.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace dovrel {

// Where labels go on the pages of a label document, in PDF points.
namespace LabelSheetLayout {

inline constexpr double kPointsPerMm = 72.0 / 25.4;
inline constexpr double kA4WidthMm = 210.0;
inline constexpr double kA4HeightMm = 297.0;
inline constexpr double kGapMm = 2.0;  // between neighbouring labels and between rows

inline double points(double mm) { return mm * kPointsPerMm; }

// One page per label when the design has at most one column and one row.
bool isLabelPrinterMode(const LabelDesignSettings& settings);

// Each item repeated by its copies, once when they are below 1, in order.
QList<BarcodePrintItem> expand(const QList<BarcodePrintItem>& items);

// The value printed for a product: its trimmed barcode, else "DVRL" and the letters and digits
// of its id upper-cased ("000000" when none is left).
QString resolveBarcode(const Product& product);

// Grid of an A4 sheet: labels that fit across and down inside the margin, with the gaps.
struct SheetGrid {
    int perRow = 1;
    int rowsPerPage = 1;
    int perPage() const { return perRow * rowsPerPage; }
};
SheetGrid sheetGrid(const BarcodeLabelTemplate& label, double marginMm);

struct Placement {
    int page = 0;
    QPointF topLeft;  // points from the page's top-left corner
};
// Label `index` of the document (0 first).
Placement place(int index, const BarcodeLabelTemplate& label, const LabelDesignSettings& settings);
QSizeF pageSize(const BarcodeLabelTemplate& label, const LabelDesignSettings& settings);
int pageCount(int labels, const BarcodeLabelTemplate& label, const LabelDesignSettings& settings);

// Text sizes in points and the bars' height in millimetres for a design.
struct LabelTextSizes {
    double name = 0;
    double category = 0;
    double price = 0;
    double barcodeText = 0;
    double barsMm = 0;
};
LabelTextSizes textSizes(const LabelDesignSettings& settings);

// The price as printed: rounded half away from zero to the store currency's decimal digits and
// written with all of them, digits grouped, Latin digits, then " د.ع".
QString priceText(double price, int decimalDigits);

}  // namespace LabelSheetLayout

}  // namespace dovrel
