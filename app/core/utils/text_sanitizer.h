#pragma once

#include <QString>
#include <QStringView>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// Repairs Arabic text whose UTF-8 bytes were read one byte per character (mojibake) and
// recognises text that stayed unreadable (mojibake marks, or letters lost to "?").
class TextSanitizer {
public:
    TextSanitizer() = delete;

    // Trimmed and repaired text. A null or blank text gives `fallback`; with a non-empty
    // fallback, text that is still unreadable after the repair gives the fallback too.
    static QString clean(const QString& text, const QString& fallback = QString());

    static bool looksCorrupted(const QString& text);

    // Every text of a JSON value cleaned, object keys included; other values unchanged.
    // When two keys clean to the same text, the later value wins (at the first one's place).
    // Any depth: the walk does not recurse.
    static nlohmann::ordered_json normalizePayload(nlohmann::ordered_json value);

private:
    static QString _repairMojibake(const QString& text);
    static bool _isMostlyQuestionMarks(QStringView text);
};

}  // namespace dovrel
