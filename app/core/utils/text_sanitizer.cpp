#include "core/utils/text_sanitizer.h"

#include <QByteArray>
#include <QChar>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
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

// What decides whether cleaning can change a UTF-8 text: whether it is well formed, its
// highest code point and the code points at its ends.
struct Utf8Shape {
    bool valid = true;
    char32_t highest = 0;
    char32_t first = 0;
    char32_t last = 0;
};

Utf8Shape shapeOf(const std::string& text) {
    Utf8Shape shape;
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = at + text.size();
    bool seen = false;
    while (at < end) {
        char32_t c = *at++;
        if (c >= 0x80) {
            int more = 0;
            char32_t least = 0;
            if (c >= 0xC2 && c <= 0xDF) {
                more = 1;
                least = 0x80;
                c &= 0x1F;
            } else if (c >= 0xE0 && c <= 0xEF) {
                more = 2;
                least = 0x800;
                c &= 0x0F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                more = 3;
                least = 0x10000;
                c &= 0x07;
            } else {
                shape.valid = false;
                return shape;
            }
            for (; more > 0; --more) {
                if (at == end || (*at & 0xC0) != 0x80) {
                    shape.valid = false;
                    return shape;
                }
                c = (c << 6) | (*at++ & 0x3F);
            }
            if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
                shape.valid = false;
                return shape;
            }
        }
        if (!seen) shape.first = c;
        seen = true;
        shape.last = c;
        shape.highest = std::max(shape.highest, c);
    }
    return shape;
}

// Most texts of an answer (ids, codes, keys, names in Arabic) come out of cleaning as they went
// in; told apart without a round trip through QString, they cost an answer of many records
// nothing.
bool cleaningKeeps(const std::string& text) {
    if (text.empty()) return false;
    const Utf8Shape shape = shapeOf(text);
    if (!shape.valid || QChar::isSpace(shape.first) || QChar::isSpace(shape.last)) return false;
    // QString::fromUtf8 drops a leading byte-order mark (a cell of a sheet saved "with BOM").
    if (shape.first == 0xFEFF) return false;
    // Only a text of Latin-1 letters can be mojibake.
    return shape.highest < 0x80 || shape.highest > 0xFF;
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
            const std::string& text = current->get_ref<const std::string&>();
            if (!cleaningKeeps(text)) *current = clean(QString::fromStdString(text)).toStdString();
        } else if (current->is_array()) {
            for (Json& element : *current) pending.push_back(&element);
        } else if (current->is_object()) {
            bool keysKept = true;
            for (auto it = current->begin(); keysKept && it != current->end(); ++it) {
                keysKept = cleaningKeeps(it.key());
            }
            if (keysKept) {
                for (auto it = current->begin(); it != current->end(); ++it) {
                    pending.push_back(&it.value());
                }
                continue;
            }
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
