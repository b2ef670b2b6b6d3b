#pragma once

#include <QString>

namespace dovrel {

// The sections of the settings screen, in the order the screen lists them.
enum class SettingsSection { store, printers, invoice, label, pos, updates, sync, backup, system };

class SettingsSections {
public:
    SettingsSections() = delete;

    static constexpr int count = 9;
    static SettingsSection at(int index);
    static QString title(SettingsSection section);
    // A Material Symbols name.
    static QString icon(SettingsSection section);
};

}  // namespace dovrel
