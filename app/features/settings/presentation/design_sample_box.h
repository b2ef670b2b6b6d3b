#pragma once

#include "features/settings/domain/design_sample.h"

#include <QFrame>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace dovrel {

// The sample invoice or label of a design section, rebuilt whenever what it follows changes.
class DesignSampleBox final : public QFrame {
public:
    DesignSampleBox(int width, const QString& objectName, QWidget* parent = nullptr);

    void setSample(const QList<SampleLine>& lines, std::optional<double> barcodeHeight = std::nullopt);
    // The texts shown, top to bottom, without the dividers.
    QStringList texts() const;
    // None when no barcode strip is shown.
    std::optional<int> barcodeHeight() const;

private:
    QVBoxLayout* layout_;
    QLabel* strip_ = nullptr;
};

}  // namespace dovrel
