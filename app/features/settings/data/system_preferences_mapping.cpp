/*
 * Maps the system preferences to a flat JSON object and back through shared key constants. Unlike
 * a record made only of text, this one mixes text, a number and booleans, so reading can reject a
 * value; the reader then supplies that field's default and notes the key.
 */
#include "features/settings/data/system_preferences_mapping.h"

#include "features/settings/data/settings_value_reader.h"

#include <nlohmann/json.hpp>

namespace dovrel {

namespace {
constexpr const char* kLanguageCode = "system_language_code";
constexpr const char* kThemeMode = "system_theme_mode";
constexpr const char* kInterfaceScale = "system_interface_scale";
constexpr const char* kDateFormat = "system_date_format";
constexpr const char* kNotificationsEnabled = "system_notifications_enabled";
constexpr const char* kWelcomeMessage = "system_welcome_message";
constexpr const char* kAutoCheckUpdates = "system_auto_check_updates";
}  // namespace

nlohmann::ordered_json SystemPreferencesMapping::toMap(const SystemPreferences& s) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map[kLanguageCode] = s.languageCode.toStdString();
    map[kThemeMode] = s.themeMode.toStdString();
    map[kInterfaceScale] = s.interfaceScale;
    map[kDateFormat] = s.dateFormat.toStdString();
    // Stored as a JSON boolean because the reader's flag accepts nothing else; 1 or "true" would
    // be rejected on the way back.
    map[kNotificationsEnabled] = s.notificationsEnabled;
    map[kWelcomeMessage] = s.welcomeMessage.toStdString();
    map[kAutoCheckUpdates] = s.autoCheckForUpdates;
    return map;
}

SystemPreferences SystemPreferencesMapping::fromMap(const nlohmann::ordered_json& values,
                                                    QStringList* unreadableKeys) {
    const SystemPreferences d;
    SettingsValueReader read(values);
    SystemPreferences s;
    s.languageCode = read.text(kLanguageCode, d.languageCode);
    // Text is taken as stored and is not compared with a list of known modes.
    s.themeMode = read.text(kThemeMode, d.themeMode);
    // A scale saved as the text "1.2" is accepted as well; no range is enforced here.
    s.interfaceScale = read.real(kInterfaceScale, d.interfaceScale);
    s.dateFormat = read.text(kDateFormat, d.dateFormat);
    s.notificationsEnabled = read.flag(kNotificationsEnabled, d.notificationsEnabled);
    s.welcomeMessage = read.text(kWelcomeMessage, d.welcomeMessage);
    s.autoCheckForUpdates = read.flag(kAutoCheckUpdates, d.autoCheckForUpdates);
    // Appended after the last read, so one list can collect the keys of several records.
    if (unreadableKeys) *unreadableKeys << read.unreadableKeys();
    return s;
}

}  // namespace dovrel
