#pragma once

#include "core/state/provider_watch.h"
#include "features/settings/application/invoice_design_settings_controller.h"
#include "features/settings/presentation/settings_section_frame.h"
#include "features/settings/presentation/stored_text_follower.h"

#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace dovrel {

class DesignSampleBox;
class SettingsScaleSlider;

// What printed invoices show. The header and footer wait for the save button; the paper
// size, the font scale and the switches save at once.
class InvoiceDesignSection final : public SettingsSectionFrame {
public:
    explicit InvoiceDesignSection(ProviderContainer& container, QWidget* parent = nullptr);

    DesignSampleBox* sample() const { return sample_; }

    void save();

private:
    using Flag = bool InvoiceDesignSettings::*;

    void refresh();
    void store(const InvoiceDesignSettings& design);

    ProviderContainer& container_;
    ProviderWatch<InvoiceDesignSettingsController> design_;
    StoredTextFollower follower_;
    QLineEdit* header_ = nullptr;
    QLineEdit* footer_ = nullptr;
    QComboBox* paperSize_ = nullptr;
    SettingsScaleSlider* fontScale_ = nullptr;
    QList<QPair<QPushButton*, Flag>> switches_;
    DesignSampleBox* sample_ = nullptr;
};

}  // namespace dovrel
