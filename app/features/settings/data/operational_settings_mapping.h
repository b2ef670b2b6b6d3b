#pragma once

#include "features/settings/domain/operational_settings.h"

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// OperationalSettings as settings_pos keys, one key a switch.
class OperationalSettingsMapping {
public:
    static constexpr const char* recordName = "operational settings";

    // The record's keys in their fixed order, each with its value.
    static nlohmann::ordered_json toMap(const OperationalSettings& settings);
    // The record from the map of all stored settings; keys whose values could not be read
    // keep their defaults and are added to unreadableKeys.
    static OperationalSettings fromMap(const nlohmann::ordered_json& values,
                                       QStringList* unreadableKeys = nullptr);
};

}  // namespace dovrel
