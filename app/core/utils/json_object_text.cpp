/*
 * Checks JSON grammar by recursive descent with one cursor that only moves forward. value() picks
 * the rule from the first character, and members() calls value() again for each element with a
 * depth one higher. A rule that returns false may leave the cursor in the middle of a token: the
 * false goes straight up to the caller and nothing reads the cursor again.
 */
#include "core/utils/json_object_text.h"

namespace dovrel {

namespace {

// An opening bracket needs a depth below this and the outer object is at 0, so 256 nested levels
// pass and the 257th is refused before it recurses. This bounds the stack use.
constexpr int kMaxDepth = 256;

// Points into the caller's text, which must outlive it, and serves one check, as the cursor is not
// reset.
class Checker {
public:
    explicit Checker(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool wholeObject() {
        skipSpaces();
        if (p_ == end_ || *p_ != '{' || !value(0)) return false;
        skipSpaces();
        return p_ == end_;
    }

private:
    bool at(char c) const { return p_ != end_ && *p_ == c; }
    static bool digit(char c) { return c >= '0' && c <= '9'; }
    static bool hex(char c) {
        return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    void skipSpaces() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        return true;
    }

    bool string() {
        ++p_;  // the opening quote
        while (p_ != end_) {
            // Unsigned, or the bytes of UTF-8 Arabic text could be negative and be taken for
            // control characters below 0x20.
            const auto c = static_cast<unsigned char>(*p_++);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c != '\\') continue;
            if (p_ == end_) return false;
            switch (*p_++) {
                case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
                    break;
                case 'u':
                    for (int i = 0; i < 4; ++i, ++p_) {
                        if (p_ == end_ || !hex(*p_)) return false;
                    }
                    break;
                default: return false;
            }
        }
        return false;
    }

    bool digits() {
        if (p_ == end_ || !digit(*p_)) return false;
        while (p_ != end_ && digit(*p_)) ++p_;
        return true;
    }

    bool number() {
        if (at('-')) ++p_;
        // A leading 0 stands alone: in 012 the number ends after the 0, and members() then meets 1
        // where it needs a comma or the closing bracket.
        if (at('0')) {
            ++p_;
        } else if (!digits()) {
            return false;
        }
        if (at('.')) {
            ++p_;
            if (!digits()) return false;
        }
        if (at('e') || at('E')) {
            ++p_;
            if (at('+') || at('-')) ++p_;
            if (!digits()) return false;
        }
        return true;
    }

    // A list of values (or of "key": value members) up to its closing bracket.
    bool members(int depth, char close, bool keyed) {
        ++p_;  // the opening bracket
        skipSpaces();
        if (at(close)) {
            ++p_;
            return true;
        }
        for (;;) {
            if (keyed) {
                if (!at('"') || !string()) return false;
                skipSpaces();
                if (!at(':')) return false;
                ++p_;
                skipSpaces();
            }
            if (!value(depth + 1)) return false;
            skipSpaces();
            if (at(',')) {
                ++p_;
                skipSpaces();
                // A comma must be followed by another element: in [1,] value() meets the bracket,
                // and number() refuses it for want of a digit.
                continue;
            }
            if (!at(close)) return false;
            ++p_;
            return true;
        }
    }

    bool value(int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return depth < kMaxDepth && members(depth, '}', true);
            case '[': return depth < kMaxDepth && members(depth, ']', false);
            case '"': return string();
            case 't': return literal("true");
            case 'f': return literal("false");
            case 'n': return literal("null");
            default: return number();
        }
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool isJsonObjectText(std::string_view text) { return Checker(text).wholeObject(); }

}  // namespace dovrel
