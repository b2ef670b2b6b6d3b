#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dovrel {

// Splits a whole Windows command line the way the system does: the program path first (up to
// the closing quote when quoted, else up to the first blank, no escapes), then arguments
// separated by spaces and tabs, where quotes group and are removed, 2n backslashes before a
// quote give n backslashes and a delimiting quote, 2n+1 give n backslashes and a literal quote,
// other backslashes are literal, and "" inside quotes is a literal quote. A quoted empty
// argument is kept as "".
std::vector<std::u16string> SplitWindowsCommandLine(std::u16string_view commandLine);

// The arguments after the program path, each converted with Utf16ToUtf8.
std::vector<std::string> Utf8ArgumentsFromCommandLine(std::u16string_view commandLine);

}  // namespace dovrel
