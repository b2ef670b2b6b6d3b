#pragma once

#include <cstdint>
#include <optional>

namespace dovrel {

enum class TitleBarTheme { Light, Dark };

// From the user's "AppsUseLightTheme" value: none leaves the title bar as it is, 0 is dark,
// anything else light.
std::optional<TitleBarTheme> TitleBarThemeFor(std::optional<std::uint32_t> appsUseLightTheme);

}  // namespace dovrel
