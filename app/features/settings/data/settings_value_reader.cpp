/*
 * Turns loosely typed JSON settings into typed fields. The reading methods ask find for the value
 * and return the caller's fallback, without a report, when there is none. A value of the wrong
 * type goes to reject, except in text, which accepts whatever is present. The list of rejected
 * keys grows with each read, so it is complete only after the last field.
 */
#include "features/settings/data/settings_value_reader.h"
#include "features/settings/settings_log.h"

#include <QDebug>
#include <QLocale>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace dovrel {

namespace {

std::optional<double> finiteNumber(const nlohmann::ordered_json& value) {
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        QLocale c = QLocale::c();
        // Text is parsed the same way under any system locale: " 1.25 " gives 1.25, while "1,200"
        // is refused because of its group separator.
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        number = c.toDouble(QString::fromStdString(value.get<std::string>()).trimmed(), &ok);
        if (!ok) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // "NaN", "Infinity" and overflowing texts are not numbers here.
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

const nlohmann::ordered_json* SettingsValueReader::find(const char* key) const {
    if (!values_.is_object()) return nullptr;
    const auto it = values_.find(key);
    if (it == values_.end() || it->is_null()) return nullptr;
    // Points into the caller's map, so it must not be used after that map changes or goes away.
    return &*it;
}

void SettingsValueReader::reject(const char* key, const nlohmann::ordered_json& value) {
    unreadable_.append(QString::fromLatin1(key));
    // Cut to 80 bytes so that a large stored value cannot flood the log.
    const std::string shown = value.dump().substr(0, 80);
    qCWarning(logSettings, "the stored setting %s is kept but not used: %s", key, shown.c_str());
}

QString SettingsValueReader::text(const char* key, const QString& fallback) {
    const nlohmann::ordered_json* value = find(key);
    if (!value) return fallback;
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    // Other types become their JSON text, so 7 gives "7" and true gives "true".
    return QString::fromStdString(value->dump());
}

bool SettingsValueReader::flag(const char* key, bool fallback) {
    const nlohmann::ordered_json* value = find(key);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    reject(key, *value);
    return fallback;
}

double SettingsValueReader::real(const char* key, double fallback) {
    const nlohmann::ordered_json* value = find(key);
    if (!value) return fallback;
    if (const auto number = finiteNumber(*value)) return *number;
    reject(key, *value);
    return fallback;
}

int SettingsValueReader::whole(const char* key, int fallback) {
    const nlohmann::ordered_json* value = find(key);
    if (!value) return fallback;
    if (const auto number = finiteNumber(*value)) {
        // Cutting comes before the range check, so 2.9 gives 2 and -2.9 gives -2. The check must
        // precede the cast, because converting a double outside the range of int is undefined.
        const double cut = std::trunc(*number);
        if (cut >= std::numeric_limits<int>::min() && cut <= std::numeric_limits<int>::max()) {
            return static_cast<int>(cut);
        }
    }
    reject(key, *value);
    return fallback;
}

}  // namespace dovrel
