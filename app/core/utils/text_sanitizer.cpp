#include "core/utils/text_sanitizer.h"

#include <QByteArray>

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

nlohmann::ordered_json TextSanitizer::normalizePayload(const nlohmann::ordered_json& value) {
    using Json = nlohmann::ordered_json;
    if (value.is_string()) {
        return clean(QString::fromStdString(value.get_ref<const std::string&>())).toStdString();
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& element : value) out.push_back(normalizePayload(element));
        return out;
    }
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            out[clean(QString::fromStdString(it.key())).toStdString()] =
                normalizePayload(it.value());
        }
        return out;
    }
    return value;
}

}  // namespace dovrel
