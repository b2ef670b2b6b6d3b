#pragma once

#include <string>
#include <string_view>

namespace dovrel {

// UTF-16 to UTF-8. Invalid input (an unpaired surrogate) gives an empty text, like empty input:
// an argument that cannot be converted reaches the app as "".
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace dovrel
