#pragma once

#include "features/settings/domain/label_design_settings.h"

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// LabelDesignSettings as settings_pos keys, one key a field.
class LabelDesignSettingsMapping {
public:
    static constexpr const char* recordName = "label design settings";

    // The record's keys in their fixed order, each with its value.
    static nlohmann::ordered_json toMap(const LabelDesignSettings& settings);
    // The record from the map of all stored settings; keys whose values could not be read
    // keep their defaults and are added to unreadableKeys.
    static LabelDesignSettings fromMap(const nlohmann::ordered_json& values,
                                       QStringList* unreadableKeys = nullptr);
};

}  // namespace dovrel
