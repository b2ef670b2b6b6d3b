#pragma once

#include "features/settings/domain/system_preferences.h"

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// SystemPreferences as settings_pos keys, one key a field.
class SystemPreferencesMapping {
public:
    static constexpr const char* recordName = "system preferences";

    // The record's keys in their fixed order, each with its value.
    static nlohmann::ordered_json toMap(const SystemPreferences& settings);
    // The record from the map of all stored settings; keys whose values could not be read
    // keep their defaults and are added to unreadableKeys.
    static SystemPreferences fromMap(const nlohmann::ordered_json& values,
                                     QStringList* unreadableKeys = nullptr);
};

}  // namespace dovrel
