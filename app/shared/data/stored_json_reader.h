#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// Lenient readers of stored maps. A missing key and null read the same.

// A string as it is, any other value as its JSON text; none when missing.
std::optional<QString> storedText(const nlohmann::ordered_json& object, const char* key);
// A number as it is, a text parsed as a finite real number; otherwise 0.
double storedReal(const nlohmann::ordered_json& object, const char* key);
// An integer as it is, another number cut to an integer, a text parsed; otherwise 0.
int storedInt(const nlohmann::ordered_json& object, const char* key);
// Throws StoredRecordError when present and not a boolean.
bool storedBool(const nlohmann::ordered_json& object, const char* key, bool fallback);
// Elements through their text form; throws StoredRecordError when present and not a list.
QStringList storedTextList(const nlohmann::ordered_json& object, const char* key);

nlohmann::ordered_json jsonText(const QString& text);
nlohmann::ordered_json jsonOptionalText(const std::optional<QString>& text);
nlohmann::ordered_json jsonTextList(const QStringList& texts);

}  // namespace dovrel
