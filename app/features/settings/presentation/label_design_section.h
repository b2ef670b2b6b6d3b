#pragma once

#include "core/state/provider_watch.h"
#include "features/settings/application/label_design_settings_controller.h"
#include "features/settings/application/printer_settings_controller.h"
#include "features/settings/presentation/settings_section_frame.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace dovrel {

class DesignSampleBox;
class SettingsScaleSlider;

// The barcode label: size, scales and the shown fields, all saved at once, with a sample and
// the label printer the printers section chose.
class LabelDesignSection final : public SettingsSectionFrame {
public:
    explicit LabelDesignSection(ProviderContainer& container, QWidget* parent = nullptr);

    DesignSampleBox* sample() const { return sample_; }

private:
    using Flag = bool LabelDesignSettings::*;

    void refresh();
    void store(const LabelDesignSettings& design);

    ProviderContainer& container_;
    ProviderWatch<LabelDesignSettingsController> design_;
    ProviderWatch<PrinterSettingsController> printers_;
    QComboBox* size_ = nullptr;
    QLabel* printer_ = nullptr;
    SettingsScaleSlider* fontScale_ = nullptr;
    SettingsScaleSlider* barcodeScale_ = nullptr;
    QList<QPair<QPushButton*, Flag>> switches_;
    DesignSampleBox* sample_ = nullptr;
};

}  // namespace dovrel
