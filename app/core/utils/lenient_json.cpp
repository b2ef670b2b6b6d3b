#include "core/utils/lenient_json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

const Json* present(const Json& map, const char* key) {
    if (!map.is_object()) return nullptr;
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return nullptr;
    return &*it;
}

int cut(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(value);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(whole);
}

}  // namespace

std::optional<QString> LenientJson::text(const Json& map, const char* key) {
    const Json* value = present(map, key);
    if (!value) return std::nullopt;
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(value->dump());
}

double LenientJson::real(const Json& map, const char* key) {
    const Json* value = present(map, key);
    if (!value) return 0;
    double number = 0;
    if (value->is_number()) {
        number = value->get<double>();
    } else if (value->is_string()) {
        bool ok = false;
        number = QString::fromStdString(value->get<std::string>()).trimmed().toDouble(&ok);
        if (!ok) return 0;
    } else {
        return 0;
    }
    return std::isfinite(number) ? number : 0;
}

int LenientJson::whole(const Json& map, const char* key) {
    const Json* value = present(map, key);
    if (!value) return 0;
    if (value->is_number_unsigned()) return cut(static_cast<double>(value->get<std::uint64_t>()));
    if (value->is_number_integer()) return cut(static_cast<double>(value->get<std::int64_t>()));
    if (value->is_number()) return cut(value->get<double>());
    if (value->is_string()) {
        bool ok = false;
        const int parsed = QString::fromStdString(value->get<std::string>()).trimmed().toInt(&ok);
        if (ok) return parsed;
    }
    return 0;
}

bool LenientJson::flag(const Json& map, const char* key, bool fallback) {
    const Json* value = present(map, key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

}  // namespace dovrel
