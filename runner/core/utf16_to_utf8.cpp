/*
 * Converts UTF-16 text to UTF-8 in one pass, joining each surrogate pair into one code point
 * before writing its bytes. A lone surrogate drops everything converted so far and yields an empty
 * string.
 */
#include "runner/core/utf16_to_utf8.h"

namespace dovrel {

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void append(std::string& out, char32_t codePoint) {
    auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // 0x20AC takes this branch and becomes E2 82 AC.
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Enough for the worst case: a single unit gives at most three bytes, a pair four.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit)) {
            if (i + 1 >= text.size() || !isLowSurrogate(text[i + 1])) return {};
            const char32_t high = unit - 0xD800;
            // Also steps i onto the second half of the pair. D83D DE00 gives 0x3D and 0x200,
            // joined to 0x1F600.
            const char32_t low = text[++i] - 0xDC00;
            append(out, 0x10000 + ((high << 10) | low));
        } else if (isLowSurrogate(unit)) {
            return {};
        } else {
            append(out, unit);
        }
    }
    return out;
}

}  // namespace dovrel
