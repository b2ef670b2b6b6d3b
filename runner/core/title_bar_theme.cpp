/*
 * Picks a title bar theme from an optional setting, passing a missing value on as none.
 */
#include "runner/core/title_bar_theme.h"

namespace dovrel {

std::optional<TitleBarTheme> TitleBarThemeFor(std::optional<std::uint32_t> appsUseLightTheme) {
    if (!appsUseLightTheme) return std::nullopt;
    return *appsUseLightTheme == 0 ? TitleBarTheme::Dark : TitleBarTheme::Light;
}

}  // namespace dovrel
