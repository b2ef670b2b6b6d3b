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
};

}  // namespace dovrel
