#pragma once

#include "features/settings/domain/invoice_design_settings.h"

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// InvoiceDesignSettings as settings_pos keys, one key a field.
class InvoiceDesignSettingsMapping {
public:
    static constexpr const char* recordName = "invoice design settings";

    // The record's keys in their fixed order, each with its value.
    static nlohmann::ordered_json toMap(const InvoiceDesignSettings& settings);
    // The record from the map of all stored settings; keys whose values could not be read
    // keep their defaults and are added to unreadableKeys.
    static InvoiceDesignSettings fromMap(const nlohmann::ordered_json& values,
                                         QStringList* unreadableKeys = nullptr);
};

}  // namespace dovrel
