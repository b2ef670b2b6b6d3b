/*
 * Gives screens named access to the shared text styles. Each accessor goes through textTheme(), so
 * whichever is called first triggers the build and later calls only read a member. The fonts
 * should therefore be loaded before the first call.
 */
#pragma once

#include "core/theme/app_text_theme.h"

namespace dovrel {

// The Cairo text styles that screens take, e.g. AppTypography::titleLarge().font.
class AppTypography {
public:
    AppTypography() = delete;

    // Makes a fresh, independent copy on each call; textTheme() is the one that caches.
    static AppTextTheme buildTextTheme();
    // The theme built once; the accessors below read it.
    static const AppTextTheme& textTheme();

    // These accessors return references into the static theme, so they stay valid until static
    // destruction and can be held without copying.
    static const AppTextStyle& displayLarge() { return textTheme().displayLarge; }
    static const AppTextStyle& displayMedium() { return textTheme().displayMedium; }
    static const AppTextStyle& displaySmall() { return textTheme().displaySmall; }
    static const AppTextStyle& headlineLarge() { return textTheme().headlineLarge; }
    static const AppTextStyle& headlineMedium() { return textTheme().headlineMedium; }
    static const AppTextStyle& headlineSmall() { return textTheme().headlineSmall; }
    static const AppTextStyle& titleLarge() { return textTheme().titleLarge; }
    static const AppTextStyle& titleMedium() { return textTheme().titleMedium; }
    static const AppTextStyle& titleSmall() { return textTheme().titleSmall; }
    static const AppTextStyle& bodyLarge() { return textTheme().bodyLarge; }
    static const AppTextStyle& bodyMedium() { return textTheme().bodyMedium; }
    static const AppTextStyle& bodySmall() { return textTheme().bodySmall; }
    static const AppTextStyle& labelLarge() { return textTheme().labelLarge; }
    static const AppTextStyle& labelMedium() { return textTheme().labelMedium; }
    static const AppTextStyle& labelSmall() { return textTheme().labelSmall; }
};

}  // namespace dovrel
