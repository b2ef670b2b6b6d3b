/*
 * Reads typed fields out of a record stored as JSON and adds table columns to such a record. The
 * readers share one rule: a key that is absent or null counts as missing, which yields a fallback,
 * nullopt or an error depending on the reader, while a value of the wrong type throws
 * StoredRowError even where a fallback is given.
 */
#include "core/database/stored_json_fields.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// The pointer leads into the object itself, so it holds only while the object lives and is not
// changed.
const Json* present(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void broken(const char* key, const char* what) {
    throw StoredRowError(std::string(key) + ": " + what);
}

}  // namespace

Json parseStoredObject(const QString& text) {
    // With exceptions off, bad text parses to a discarded value, so it fails the same test as
    // valid JSON of another kind, such as [1].
    Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (!parsed.is_object()) throw StoredRowError("the data is not a JSON object");
    return parsed;
}

QString readRequiredText(const Json& object, const char* key) {
    const auto text = readOptionalText(object, key);
    if (!text) broken(key, "missing");
    return *text;
}

QString readTextOr(const Json& object, const char* key, const QString& fallback) {
    return readOptionalText(object, key).value_or(fallback);
}

std::optional<QString> readOptionalText(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) broken(key, "not a text");
    return QString::fromStdString(value->get<std::string>());
}

double readAmount(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value) broken(key, "missing");
    if (!value->is_number()) broken(key, "not a number");
    // Whole numbers pass as well: 12 is read as 12.0, but the text "12" was refused above.
    const double amount = value->get<double>();
    if (!std::isfinite(amount)) broken(key, "not a finite number");
    return amount;
}

double readAmountOr(const Json& object, const char* key, double fallback) {
    return present(object, key) ? readAmount(object, key) : fallback;
}

bool readFlagOr(const Json& object, const char* key, bool fallback) {
    const Json* value = present(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) broken(key, "not a flag");
    return value->get<bool>();
}

TimePoint readTime(const Json& object, const char* key) {
    const auto parsed = parseIso(readRequiredText(object, key));
    if (!parsed) broken(key, "not an ISO-8601 time");
    return *parsed;
}

// Returns a reference into the object, which must outlive its use; a missing key and a wrong type
// give the same error.
const Json& readArray(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value || !value->is_array()) broken(key, "not a list");
    return *value;
}

void addColumnValue(Json& object, const char* key, const SqlValue& value) {
    // A key already in the record wins over the column, even when its value is null. NULL and BLOB
    // columns match no branch below and add no key.
    if (object.contains(key)) return;
    if (const auto* text = std::get_if<QString>(&value)) {
        object[key] = text->toStdString();
    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        object[key] = *integer;
    } else if (const auto* real = std::get_if<double>(&value)) {
        object[key] = *real;
    }
}

void addColumnValues(Json& object, const DbRow& row, std::initializer_list<KeyColumn> keys) {
    for (const KeyColumn& k : keys) {
        addColumnValue(object, k.key, row.value(QString::fromLatin1(k.column)));
    }
}

QString storedRowId(const DbRow& row) {
    // An id held as INTEGER gives an empty string, just as NULL does.
    const auto* text = std::get_if<QString>(&row.value(QStringLiteral("id")));
    return text ? *text : QString();
}

Json toJsonText(const QString& text) { return text.toStdString(); }

Json toJsonOptionalText(const std::optional<QString>& text) {
    // Writes an explicit null, which the readers above treat like an absent key.
    return text ? toJsonText(*text) : Json(nullptr);
}

}  // namespace dovrel
