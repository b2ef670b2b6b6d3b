/*
 * Derives new label settings from given ones and maps slider steps to values and back. The
 * settings passed in stay unchanged; an edited copy is returned. A grid of 1 x 1 is itself the
 * mark of label-printer mode, so columns and rows have to be set together.
 */
#include "features/barcode_printing/domain/label_design_changes.h"

#include "features/barcode_printing/domain/barcode_label_template.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace dovrel::LabelDesignChanges {

LabelDesignSettings withLabelPrinterMode(const LabelDesignSettings& settings, bool labelPrinter) {
    LabelDesignSettings next = settings;
    if (labelPrinter) {
        next.columns = 1;
        next.rows = 1;
        next.margin = 0;
        next.padding = 2;
    } else {
        const BarcodeLabelTemplate& t = BarcodeLabelTemplates::byId(settings.labelSize);
        next.columns = t.columns;
        next.rows = t.rows;
        next.margin = 4;
    }
    return next;
}

LabelDesignSettings withLabelSize(const LabelDesignSettings& settings, const QString& templateId) {
    LabelDesignSettings next = settings;
    next.labelSize = templateId;
    // The mode is read from the old grid, before the new size can replace it.
    if (LabelSheetLayout::isLabelPrinterMode(settings)) {
        next.columns = 1;
        next.rows = 1;
    } else {
        const BarcodeLabelTemplate& t = BarcodeLabelTemplates::byId(templateId);
        next.columns = t.columns;
        next.rows = t.rows;
    }
    return next;
}

int SliderRange::position(double v) const {
    // NaN would pass through the clamp and has no meaningful rounding.
    if (!std::isfinite(v)) return 0;
    const double clamped = std::clamp(v, from, to);
    // On the 0 to 8 margin range, 4 gives 4 / 8 * 13 = 6.5 and rounds to step 7, which reads back
    // as about 4.31.
    return static_cast<int>(std::lround((clamped - from) / (to - from) * kSteps));
}

double SliderRange::value(int position) const {
    return from + std::clamp(position, 0, kSteps) * (to - from) / kSteps;
}

}  // namespace dovrel::LabelDesignChanges
