/*
 * Groups the theme's text styles in one plain struct that sets no values itself;
 * AppStyleSheet::build() measures bodyLarge and labelLarge to work out field, button and chip
 * paddings.
 */
#pragma once

#include "core/theme/app_text_style.h"

namespace dovrel {

// The named text styles of the theme, largest first.
struct AppTextTheme {
    AppTextStyle displayLarge;
    AppTextStyle displayMedium;
    AppTextStyle displaySmall;
    AppTextStyle headlineLarge;
    AppTextStyle headlineMedium;
    AppTextStyle headlineSmall;
    AppTextStyle titleLarge;
    AppTextStyle titleMedium;
    AppTextStyle titleSmall;
    AppTextStyle bodyLarge;
    AppTextStyle bodyMedium;
    AppTextStyle bodySmall;
    AppTextStyle labelLarge;
    AppTextStyle labelMedium;
    AppTextStyle labelSmall;
};

}  // namespace dovrel
