#pragma once

#include "features/settings/presentation/settings_section_frame.h"

namespace dovrel {

// A section whose tools arrive with a later version: its title and a line that says so.
class LaterSettingsSection final : public SettingsSectionFrame {
public:
    LaterSettingsSection(const QString& title, const QString& description, QWidget* parent = nullptr);
};

}  // namespace dovrel
