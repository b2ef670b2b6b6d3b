/*
 * Turns a raw Windows command line into the app's UTF-8 arguments. The program path is cut off
 * first by its own simpler rule, then one index walks the rest, building an argument at a time
 * while tracking whether it is inside quotes. Conversion comes last, once the program path is
 * dropped.
 */
#include "runner/core/command_line.h"

#include "runner/core/utf16_to_utf8.h"

namespace dovrel {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::vector<std::u16string> SplitWindowsCommandLine(std::u16string_view line) {
    const std::size_t n = line.size();
    std::size_t i = 0;
    std::vector<std::u16string> parts;

    std::u16string program;
    if (n > 0 && line[0] == u'"') {
        ++i;
        while (i < n && line[i] != u'"') program += line[i++];
        // Steps over the closing quote; text directly after it, as in "a"b, starts the first
        // argument.
        if (i < n) ++i;
    } else {
        while (i < n && !isBlank(line[i])) program += line[i++];
    }
    parts.push_back(std::move(program));

    for (;;) {
        while (i < n && isBlank(line[i])) ++i;
        // Checked after the blanks, so trailing ones add no empty argument.
        if (i >= n) break;
        std::u16string argument;
        bool quoted = false;
        while (i < n && (quoted || !isBlank(line[i]))) {
            const char16_t c = line[i];
            if (c == u'\\') {
                std::size_t end = i;
                while (end < n && line[end] == u'\\') ++end;
                const std::size_t count = end - i;
                // Three backslashes and a quote give one backslash and a literal quote; with no
                // quote after them all three stay.
                if (end < n && line[end] == u'"') {
                    argument.append(count / 2, u'\\');
                    if (count % 2 == 1) {
                        argument += u'"';
                        i = end + 1;
                    } else {
                        i = end;  // the quote delimits; handled next round
                    }
                } else {
                    argument.append(count, u'\\');
                    i = end;
                }
            } else if (c == u'"') {
                // "a""b" gives a"b, and the quoted state goes on past the pair.
                if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    argument += u'"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument += c;
                ++i;
            }
        }
        parts.push_back(std::move(argument));
    }
    return parts;
}

std::vector<std::string> Utf8ArgumentsFromCommandLine(std::u16string_view commandLine) {
    const std::vector<std::u16string> parts = SplitWindowsCommandLine(commandLine);
    std::vector<std::string> arguments;
    // Index 0 is the program path, present (perhaps empty) even for an empty line.
    for (std::size_t i = 1; i < parts.size(); ++i) arguments.push_back(Utf16ToUtf8(parts[i]));
    return arguments;
}

}  // namespace dovrel
