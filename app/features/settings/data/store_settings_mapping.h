#pragma once

#include "features/settings/domain/store_settings.h"

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// StoreSettings as settings_pos keys, one key a field; the currency always in normal form.
class StoreSettingsMapping {
public:
    static constexpr const char* recordName = "store settings";

    // The record's keys in their fixed order, each with its value.
    static nlohmann::ordered_json toMap(const StoreSettings& settings);
    // The record from the map of all stored settings; keys whose values could not be read
    // keep their defaults and are added to unreadableKeys.
    static StoreSettings fromMap(const nlohmann::ordered_json& values,
                                 QStringList* unreadableKeys = nullptr);
};

}  // namespace dovrel
