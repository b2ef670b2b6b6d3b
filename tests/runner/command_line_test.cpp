/*
 * Pins how a Windows command line is split into arguments and how UTF-16 text becomes UTF-8. The
 * splitter is checked by itself first, then together with the conversion and without the program
 * name, and last the conversion alone. Each table row pairs an input with its exact expected
 * result.
 */
#include "runner/core/command_line.h"
#include "runner/core/utf16_to_utf8.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

TEST(CommandLine, SplitsLikeTheSystem) {
    struct Case {
        std::u16string_view line;
        std::vector<std::u16string> parts;
    };
    // Backslashes count as escapes only in front of a quote. Three and a quote give one backslash
    // and a literal quote; four and a quote give two backslashes, and the quote opens a quoted
    // part. A doubled quote inside a quoted part gives one literal quote and the part goes on, so
    // the rest of that line stays one argument.
    const Case cases[] = {
        {u"dovrel_pos.exe", {u"dovrel_pos.exe"}},
        {uR"("C:\Program Files\Dovrel\dovrel_pos.exe" --kiosk)",
         {uR"(C:\Program Files\Dovrel\dovrel_pos.exe)", u"--kiosk"}},
        // Backslashes in the program path are never escapes.
        {uR"(C:\dir\x.exe\ a)", {uR"(C:\dir\x.exe\)", u"a"}},
        {u"p  --switch \t \"two words\"  ", {u"p", u"--switch", u"two words"}},
        {uR"(p "abc" d e)", {u"p", u"abc", u"d", u"e"}},
        {uR"(p a\\b d"e f"g h)", {u"p", uR"(a\\b)", u"de fg", u"h"}},
        {uR"(p a\\\"b c d)", {u"p", uR"(a\"b)", u"c", u"d"}},
        {uR"(p a\\\\"b c" d e)", {u"p", uR"(a\\b c)", u"d", u"e"}},
        {uR"(p a"b"" c d)", {u"p", uR"(ab" c d)"}},
        {uR"(p "C:\some dir\\" next)", {u"p", uR"(C:\some dir\)", u"next"}},
        {uR"(p "" x "")", {u"p", u"", u"x", u""}},
        {uR"(p "unterminated quote)", {u"p", u"unterminated quote"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitWindowsCommandLine(c.line), c.parts) << Utf16ToUtf8(c.line);
    }
}

TEST(CommandLine, GivesTheArgumentsAfterTheProgramAsUtf8) {
    EXPECT_TRUE(Utf8ArgumentsFromCommandLine(u"\"C:\\x\\dovrel_pos.exe\"").empty());
    // Trailing spaces must not produce an extra empty argument.
    EXPECT_TRUE(Utf8ArgumentsFromCommandLine(u"dovrel_pos.exe   ").empty());
    EXPECT_EQ(Utf8ArgumentsFromCommandLine(u"dovrel_pos.exe --switch \"text with space\""),
              (std::vector<std::string>{"--switch", "text with space"}));
    // An argument that cannot be converted stays in its place, empty.
    const std::u16string withLoneSurrogate = u"x.exe \"\" a\xD800 \u0645\u062A\u062C\u0631";
    // The first empty string was written as two quotes, the second is the failed conversion; the
    // caller cannot tell them apart.
    EXPECT_EQ(Utf8ArgumentsFromCommandLine(withLoneSurrogate),
              (std::vector<std::string>{"", "", "\u0645\u062A\u062C\u0631"}));
}

TEST(Utf16ToUtf8, ConvertsValidTextAndRejectsUnpairedSurrogates) {
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    // One unpaired surrogate empties the whole result: the row with x and y around it gives
    // nothing, not "xy". The embedded null needs explicit lengths, or both literals would end
    // after "a".
    const Case cases[] = {
        {u"", ""},
        {u"plain ascii", "plain ascii"},
        {u"\u00e9\u0645", "\xC3\xA9\xD9\x85"},
        {u"\u20ac\uffff", "\xE2\x82\xAC\xEF\xBF\xBF"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {u"a\xD83D", ""},         // high surrogate at the end
        {u"\xD83Dx", ""},         // high surrogate before a non-surrogate
        {u"x\xDE00y", ""},        // low surrogate alone
        {u"\xDE00\xD83D", ""},    // pair in the wrong order
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.text), c.utf8) << c.utf8;
    }
}

}  // namespace
}  // namespace dovrel
