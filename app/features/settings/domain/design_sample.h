#pragma once

#include "features/settings/domain/invoice_design_settings.h"
#include "features/settings/domain/label_design_settings.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The fixed samples the design sections show, following the switches that change them.
struct SampleLine {
    enum class Kind { heading, text, small, strong, divider, note };

    Kind kind = Kind::text;
    QString text;

    friend bool operator==(const SampleLine&, const SampleLine&) = default;
};

class DesignSample {
public:
    DesignSample() = delete;

    // `header` and `footer` as typed in the section's fields.
    static QList<SampleLine> invoice(const InvoiceDesignSettings& design, const QString& header,
                                     const QString& footer);
    static QList<SampleLine> label(const LabelDesignSettings& design);
    // The height of the label's barcode strip; none when the label shows no barcode.
    static std::optional<double> labelBarcodeHeight(const LabelDesignSettings& design);
};

}  // namespace dovrel
