/*
 * Reads single fields out of stored JSON maps and builds JSON values from Qt texts. The readers
 * share one lookup that treats null as missing, then convert by the kind of value found. Numbers
 * fall back to 0, while a boolean or list of the wrong kind throws.
 */
#include "shared/data/stored_json_reader.h"

#include "shared/data/stored_record_error.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// The pointer refers into the given object, so it is valid only while that object lives unchanged.
const Json* presentValue(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

QString textForm(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    // The number 12 becomes "12" and true becomes "true".
    return QString::fromStdString(value.dump());
}

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2, while 3000000000 does not fit an int and gives
// 0.
int intOrZero(double value) {
    if (!std::isfinite(value)) return 0;
    const double cut = std::trunc(value);
    // Checked before the cast, because converting an out-of-range double to int is undefined
    // behaviour.
    if (cut < std::numeric_limits<int>::min() || cut > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(cut);
}

}  // namespace

std::optional<QString> storedText(const Json& object, const char* key) {
    const Json* value = presentValue(object, key);
    if (!value) return std::nullopt;
    return textForm(*value);
}

double storedReal(const Json& object, const char* key) {
    const Json* value = presentValue(object, key);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) {
        bool ok = false;
        const double parsed = textForm(*value).trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed)) return parsed;
    }
    return 0;
}

int storedInt(const Json& object, const char* key) {
    const Json* value = presentValue(object, key);
    if (!value) return 0;
    if (value->is_number_integer()) {
        // Values above the signed 64-bit range need the unsigned read. Rounding in the double
        // affects only magnitudes far outside int, which give 0 anyway.
        const auto whole = value->is_number_unsigned()
                               ? static_cast<double>(value->get<std::uint64_t>())
                               : static_cast<double>(value->get<std::int64_t>());
        return intOrZero(whole);
    }
    if (value->is_number()) return intOrZero(value->get<double>());
    if (value->is_string()) {
        bool ok = false;
        // Text must be a whole number: "7" gives 7, but "2.5" gives 0, although the number 2.5
        // gives 2.
        const int parsed = textForm(*value).trimmed().toInt(&ok);
        if (ok) return parsed;
    }
    return 0;
}

bool storedBool(const Json& object, const char* key, bool fallback) {
    const Json* value = presentValue(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) throw StoredRecordError(std::string(key) + " is not a boolean");
    return value->get<bool>();
}

QStringList storedTextList(const Json& object, const char* key) {
    const Json* value = presentValue(object, key);
    if (!value) return {};
    if (!value->is_array()) throw StoredRecordError(std::string(key) + " is not a list");
    QStringList texts;
    // Elements skip the null check of presentValue, so a null inside the list becomes the text
    // "null".
    for (const Json& element : *value) texts.append(textForm(element));
    return texts;
}

Json jsonText(const QString& text) { return text.toStdString(); }

Json jsonOptionalText(const std::optional<QString>& text) {
    return text ? jsonText(*text) : Json(nullptr);
}

Json jsonTextList(const QStringList& texts) {
    Json list = Json::array();
    for (const QString& text : texts) list.push_back(jsonText(text));
    return list;
}

}  // namespace dovrel
