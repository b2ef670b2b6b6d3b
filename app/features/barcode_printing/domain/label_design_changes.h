#pragma once

#include "features/settings/domain/label_design_settings.h"

#include <QString>

namespace dovrel {

// The design changes of the print screen, each giving the settings to save.
namespace LabelDesignChanges {

// Label printer: one column and row, no margin, padding 2 mm. A4 sheet: the current
// template's grid and a 4 mm margin, padding kept.
LabelDesignSettings withLabelPrinterMode(const LabelDesignSettings& settings, bool labelPrinter);
// The grid follows the chosen size, except in label-printer mode, which keeps 1 x 1.
LabelDesignSettings withLabelSize(const LabelDesignSettings& settings, const QString& templateId);

// A slider of 13 equal steps between its bounds.
struct SliderRange {
    double from = 0;
    double to = 1;
    static constexpr int kSteps = 13;
    // The step nearest to the value; a value outside the bounds gives the nearer end.
    int position(double value) const;
    double value(int position) const;
};
inline constexpr SliderRange kFontScale{0.75, 1.4};
inline constexpr SliderRange kBarcodeScale{0.75, 1.35};
inline constexpr SliderRange kMargin{0, 8};
inline constexpr SliderRange kPadding{1, 7};

}  // namespace LabelDesignChanges

}  // namespace dovrel
