/*
 * Reads JSON values of whatever kind was stored as plain text, numbers and flags. The reads by key
 * find the member through present(), and text(), real() and whole() hand it to the matching
 * function for a found value, so both ways in give the same result. The type is tested before a
 * value is taken out, since nlohmann throws when asked for the wrong kind.
 */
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

// Read in place: no copy of the text on the way.
QString utf8Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The fraction goes before the range test, so 2147483647.9 gives 2147483647 and 2147483648.0 gives
// 0. The test must precede the cast, which is undefined for a double outside int.
int cut(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(value);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(whole);
}

qint64 cut64(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(value);
    // 2^63 is a real exactly; the least 64-bit number is -2^63.
    constexpr double bound = 9223372036854775808.0;
    // The largest qint64, 2^63 - 1, has no double of its own and would round up to 2^63, so the
    // upper test refuses the bound itself with >=.
    if (whole >= bound || whole < -bound) return 0;
    return static_cast<qint64>(whole);
}

}  // namespace

std::optional<QString> LenientJson::text(const Json& map, const char* key) {
    return textOf(present(map, key));
}

double LenientJson::real(const Json& map, const char* key) {
    return realOf(present(map, key));
}

int LenientJson::whole(const Json& map, const char* key) {
    return wholeOf(present(map, key));
}

std::optional<QString> LenientJson::textOf(const Json* value) {
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string()) return utf8Text(value->get_ref<const std::string&>());
    // The number 5 gives "5", true gives "true", and an object its compact JSON.
    return QString::fromStdString(value->dump());
}

double LenientJson::realOf(const Json* value) {
    if (!value || value->is_null()) return 0;
    double number = 0;
    if (value->is_number()) {
        number = value->get<double>();
    } else if (value->is_string()) {
        bool ok = false;
        number = utf8Text(value->get_ref<const std::string&>()).trimmed().toDouble(&ok);
        if (!ok) return 0;
    } else {
        return 0;
    }
    return std::isfinite(number) ? number : 0;
}

int LenientJson::wholeOf(const Json* value) {
    if (!value || value->is_null()) return 0;
    // Passing through double loses digits only beyond 2^53, far past int, where cut() gives 0
    // anyway.
    if (value->is_number_unsigned()) return cut(static_cast<double>(value->get<std::uint64_t>()));
    if (value->is_number_integer()) return cut(static_cast<double>(value->get<std::int64_t>()));
    if (value->is_number()) return cut(value->get<double>());
    if (value->is_string()) {
        bool ok = false;
        // Text must hold a whole number: "12.5" gives 0, although the number 12.5 gives 12.
        const int parsed = utf8Text(value->get_ref<const std::string&>()).trimmed().toInt(&ok);
        if (ok) return parsed;
    }
    return 0;
}

qint64 LenientJson::whole64Of(const Json* value) {
    if (!value || value->is_null()) return 0;
    // Tested first because is_number_integer() is true for unsigned values too, and reading one
    // above 2^63 - 1 as signed would turn it negative.
    if (value->is_number_unsigned()) {
        const std::uint64_t number = value->get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? 0
                   : static_cast<qint64>(number);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (value->is_number()) return cut64(value->get<double>());
    if (value->is_string()) {
        bool ok = false;
        const qint64 parsed =
            utf8Text(value->get_ref<const std::string&>()).trimmed().toLongLong(&ok);
        if (ok) return parsed;
    }
    return 0;
}

bool LenientJson::flag(const Json& map, const char* key, bool fallback) {
    const Json* value = present(map, key);
    // Nothing is converted: 1 or "true" gives the fallback.
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

}  // namespace dovrel
