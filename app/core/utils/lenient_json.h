#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// Lenient reads of one key of a stored or received map; a missing key and null read the same.
class LenientJson {
public:
    LenientJson() = delete;

    // A string as it is, any other value as its JSON text; none when missing.
    static std::optional<QString> text(const nlohmann::ordered_json& map, const char* key);
    // A finite number, given as a number or as text; 0 otherwise ("NaN", "1e999" included).
    static double real(const nlohmann::ordered_json& map, const char* key);
    // An integer as it is, another number cut to its whole part, a text parsed; 0 otherwise.
    static int whole(const nlohmann::ordered_json& map, const char* key);
    // A stored boolean; the fallback for anything else.
    static bool flag(const nlohmann::ordered_json& map, const char* key, bool fallback);

    // The same reads of a value already found (null for a missing key), for readers that walk
    // an object's members once instead of looking each key up.
    static std::optional<QString> textOf(const nlohmann::ordered_json* value);
    static double realOf(const nlohmann::ordered_json* value);
    static int wholeOf(const nlohmann::ordered_json* value);
    // wholeOf up to 64 bits: an integer exactly, another number cut to its whole part, a text
    // parsed; 0 for anything past 64 bits or else.
    static qint64 whole64Of(const nlohmann::ordered_json* value);
};

}  // namespace dovrel
