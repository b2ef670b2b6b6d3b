/*
 * Turns a JSON value into readable text by recursion: objects and arrays join the text of their
 * parts, and a string goes in as it is.
 */
#include "features/audit_log/presentation/audit_value_text.h"

#include <QStringList>

#include <nlohmann/json.hpp>

namespace dovrel {

QString auditValueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_object()) {
        QStringList parts;
        for (const auto& [key, item] : value.items()) {
            parts << QString::fromStdString(key) + QStringLiteral(": ") + auditValueText(item);
        }
        // {"a":1,"b":["x",2]} becomes {a: 1, b: [x, 2]}, and an empty object {}.
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (value.is_array()) {
        QStringList parts;
        for (const auto& item : value) parts << auditValueText(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    // Numbers, booleans and null end here, null as "null".
    return QString::fromStdString(value.dump());
}

}  // namespace dovrel
