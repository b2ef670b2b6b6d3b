/*
 * Builds the table of text styles and keeps one shared copy. Each entry goes through style(),
 * which joins a font, a colour and a line height; textTheme() runs the build on first use and
 * hands out the same object afterwards.
 */
#include "core/theme/app_typography.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"

namespace dovrel {

namespace {

AppTextStyle style(int pixelSize, int weight, qreal lineHeight, const QColor& color,
                   qreal letterSpacing = 0) {
    AppTextStyle s{AppFonts::font(pixelSize, weight), color, lineHeight};
    // Zero leaves the font's spacing as AppFonts returned it; other values are pixels added
    // between letters, so -0.5 tightens them.
    if (letterSpacing != 0) s.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return s;
}

}  // namespace

AppTextTheme AppTypography::buildTextTheme() {
    const QColor ink = AppColors::ink();
    const QColor muted = AppColors::muted();
    AppTextTheme t;
    t.displayLarge = style(30, 800, 1.2, ink, -0.5);
    t.displayMedium = style(24, 800, 1.25, ink, -0.3);
    // The base type scale's own values (Regular 36/44 and 28/36).
    t.displaySmall = style(36, 400, 44.0 / 36.0, ink);
    t.headlineLarge = style(20, 700, 1.3, ink);
    // Line height is a factor of the pixel size: 28 × 36/28 gives 36. Integer operands would
    // divide to 1.
    t.headlineMedium = style(28, 400, 36.0 / 28.0, ink);
    t.headlineSmall = style(18, 700, 1.3, ink);
    t.titleLarge = style(16, 700, 1.35, ink);
    t.titleMedium = style(14, 700, 1.4, ink);
    t.titleSmall = style(13, 600, 1.4, muted);
    t.bodyLarge = style(14, 400, 1.5, ink);
    t.bodyMedium = style(13, 400, 1.5, muted);
    t.bodySmall = style(12, 400, 1.5, muted);
    t.labelLarge = style(13, 700, 1.3, ink);
    t.labelMedium = style(12, 600, 1.3, muted);
    t.labelSmall = style(11, 600, 1.3, muted);
    return t;
}

const AppTextTheme& AppTypography::textTheme() {
    // Fonts and colours are read once, at the first call, and stay fixed for the run.
    static const AppTextTheme theme = buildTextTheme();
    return theme;
}

}  // namespace dovrel
