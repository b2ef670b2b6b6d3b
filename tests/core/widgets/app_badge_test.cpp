/*
 * Checks a badge's colour pairs as exact ARGB values, then its size and painted pixels. The colour
 * test needs no widget, since it asks a static lookup by tone. The painting test resizes a badge
 * to its own size hint, grabs it to an image and samples single points.
 */
#include "core/widgets/app_badge.h"
#include "core/theme/app_colors.h"

#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

// The stored index is cast straight to the enum, so reordering the tones fails here and names the
// index.
TEST(AppBadge, TonesByStoredIndex) {
    const struct {
        int index;
        QRgb background;
        QRgb text;
    } tones[] = {
        {0, 0xFFF8FAFC, 0xFF6B7280}, {1, 0xFFFFF4EC, 0xFFE85D04}, {2, 0xFFECFDF5, 0xFF22C55E},
        {3, 0xFFFFFBEB, 0xFFF59E0B}, {4, 0xFFFEF2F2, 0xFFEF4444}, {5, 0xFFEFF6FF, 0xFF3B82F6},
    };
    for (const auto& t : tones) {
        const AppBadge::Colors c = AppBadge::colors(static_cast<AppBadgeTone>(t.index));
        EXPECT_EQ(c.background.rgba(), t.background) << t.index;
        EXPECT_EQ(c.text.rgba(), t.text) << t.index;
    }
}

TEST(AppBadge, DangerIsRedTextOnLightRedAsWideAsItsLabel) {
    AppBadge badge(QStringLiteral("ملغي"), AppBadgeTone::Danger);
    AppBadge longer(QStringLiteral("ملغي من قبل المدير"), AppBadgeTone::Danger);
    const QSize size = badge.sizeHint();
    const qreal label = QFontMetricsF(badge.font()).horizontalAdvance(badge.label());
    // Advance rounded up plus 8 px on each side: 30.2 gives 31 + 16 = 47.
    EXPECT_EQ(size.width(), static_cast<int>(std::ceil(label)) + 2 * 8);
    EXPECT_GT(longer.sizeHint().width(), size.width());

    badge.resize(size);
    const QImage image = badge.grab().toImage();
    const QColor lightRed = QColor::fromRgba(0xFFFEF2F2);
    // Inside the pill away from the label: the tone's background.
    EXPECT_EQ(image.pixelColor(size.width() / 2, 2), lightRed);
    // x = 4 falls inside the 8 px side padding, clear of the label.
    EXPECT_EQ(image.pixelColor(4, size.height() / 2), lightRed);
    // The label is drawn in the tone's red.
    bool redText = false;
    for (int y = 0; y < image.height() && !redText; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Blended glyph edges rule out an exact match with (239, 68, 68); the background's
            // green and blue of 242 cannot pass these limits.
            if (c.red() > 200 && c.green() < 110 && c.blue() < 110) redText = true;
        }
    }
    EXPECT_TRUE(redText);
    // Round ends: the corner is outside the pill.
    EXPECT_NE(image.pixelColor(0, 0), lightRed);
}

}  // namespace
}  // namespace dovrel
