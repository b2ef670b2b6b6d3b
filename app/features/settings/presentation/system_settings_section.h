/*
 * Declares the card that edits the shared system preferences: preferences_ gives the current
 * value, refresh shows it, and store or save writes a change back.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/settings/application/system_preferences_controller.h"
#include "features/settings/presentation/settings_section_frame.h"
#include "features/settings/presentation/stored_text_follower.h"

class QComboBox;
class QLineEdit;

namespace dovrel {

class ToggleSwitch;

// Language, date format, notifications (saved at once) and the welcome message (saved by the
// section's button).
class SystemSettingsSection final : public SettingsSectionFrame {
public:
    explicit SystemSettingsSection(ProviderContainer& container, QWidget* parent = nullptr);

    void save();

private:
    void refresh();
    void store(const SystemPreferences& preferences);

    ProviderContainer& container_;
    ProviderWatch<SystemPreferencesController> preferences_;
    // Kept as a member so that the same follower serves the welcome field on every refresh.
    StoredTextFollower follower_;
    QComboBox* language_ = nullptr;
    QComboBox* dateFormat_ = nullptr;
    QLineEdit* welcome_ = nullptr;
    ToggleSwitch* notifications_ = nullptr;
};

}  // namespace dovrel
