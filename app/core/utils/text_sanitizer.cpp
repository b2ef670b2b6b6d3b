#include "core/utils/text_sanitizer.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <vector>

namespace dovrel {

namespace {

// Characters of the Arabic block U+0600..U+06FF.
qsizetype countArabic(QStringView text) {
    qsizetype count = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) ++count;
    }
    return count;
}

// U+0085 and U+00A0 count as white space, but in mojibake they are the second byte of a
// letter (م is D9 85): trimming them before the repair would cut that letter in half.
bool isBlankOutsideLatin1(QChar c) {
    return c.isSpace() && (c.unicode() < 0x80 || c.unicode() > 0xFF);
}

QString trimForRepair(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOutsideLatin1(text.at(begin))) ++begin;
    while (end > begin && isBlankOutsideLatin1(text.at(end - 1))) --end;
    return text.mid(begin, end - begin);
}

}  // namespace

QString TextSanitizer::_repairMojibake(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) return text;  // not one byte per character
        bytes.append(static_cast<char>(c.unicode()));
    }
    // Malformed sequences become U+FFFD.
    const QString decoded = QString::fromUtf8(bytes);
    return countArabic(decoded) > countArabic(text) ? decoded : text;
}

bool TextSanitizer::_isMostlyQuestionMarks(QStringView text) {
    const qsizetype marks = text.count(u'?');
    if (marks == 0) return false;
    qsizetype nonBlank = 0;
    for (const QChar c : text) {
        if (!c.isSpace()) ++nonBlank;
    }
    if (nonBlank == 0) return false;
    return marks * 2 >= nonBlank;  // at least the ceiling of half
}

bool TextSanitizer::looksCorrupted(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return false;
    for (const QChar c : trimmed) {
        switch (c.unicode()) {
            case 0x00C3:  // Ã
            case 0x00D8:  // Ø
            case 0x00D9:  // Ù
            case 0xFFFD: return true;
            default: break;
        }
    }
    return _isMostlyQuestionMarks(trimmed);
}

QString TextSanitizer::clean(const QString& text, const QString& fallback) {
    if (text.trimmed().isEmpty()) return fallback;
    const QString repaired = _repairMojibake(trimForRepair(text)).trimmed();
    if (!fallback.isEmpty() && looksCorrupted(repaired)) return fallback;
    return repaired;
}

nlohmann::ordered_json TextSanitizer::normalizePayload(nlohmann::ordered_json value) {
    using Json = nlohmann::ordered_json;
    // Level by level with a list of values still to clean, so the depth of an answer never
    // reaches the call stack. The values are changed in place; a container is never changed
    // again once its elements are listed, so their addresses hold.
    std::vector<Json*> pending{&value};
    while (!pending.empty()) {
        Json* current = pending.back();
        pending.pop_back();
        if (current->is_string()) {
            *current =
                clean(QString::fromStdString(current->get_ref<const std::string&>())).toStdString();
        } else if (current->is_array()) {
            for (Json& element : *current) pending.push_back(&element);
        } else if (current->is_object()) {
            Json cleaned = Json::object();
            for (auto it = current->begin(); it != current->end(); ++it) {
                cleaned[clean(QString::fromStdString(it.key())).toStdString()] =
                    std::move(it.value());
            }
            *current = std::move(cleaned);
            for (auto it = current->begin(); it != current->end(); ++it) {
                pending.push_back(&it.value());
            }
        }
    }
    return value;
}

}  // namespace dovrel
