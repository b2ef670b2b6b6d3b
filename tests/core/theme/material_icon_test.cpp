/*
 * Checks that symbol names turn into single glyphs through the font's ligatures, and that pixmaps
 * and icons draw them in the colour asked for. Shaping is judged by counting glyphs, drawing by
 * scanning pixels for coverage, colour and opacity. Neither compares with a stored picture, so
 * small changes to a symbol's outline pass.
 */
#include "core/theme/material_icon.h"

#include <QApplication>
#include <QImage>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

// Lays the text out as one line and adds up the glyphs of its runs. Ligatures are applied during
// shaping, so "search" counts as 1 with a symbol font although it has six letters.
int glyphCount(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int count = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        count += static_cast<int>(run.glyphIndexes().size());
    return count;
}

TEST(MaterialIcon, LigatureNamesShapeToOneSymbolInBothFaces) {
    for (const auto style : {MaterialIconStyle::Outlined, MaterialIconStyle::Rounded}) {
        const QFont font = MaterialIcon::font(24, style);
        for (const char* name : {"search", "print", "delete", "expand_more", "image"}) {
            EXPECT_EQ(glyphCount(QString::fromLatin1(name), font), 1) << name;
        }
        // The counter-check: a name without a symbol stays several glyphs, so a count of 1 above
        // really means a ligature.
        EXPECT_GT(glyphCount(QStringLiteral("no_such_symbol_here"), font), 1);
    }
}

// Counts the pixels drawn, and those drawn in a colour other than `color`.
struct Ink {
    int drawn = 0;
    int offColour = 0;
    // The most opaque pixel found, 0 for an empty image.
    int maxAlpha = 0;
};

Ink inkOf(const QImage& image, const QColor& color) {
    Ink ink;
    // This format keeps colour unmultiplied by alpha, so a translucent pixel can be compared with
    // the plain colour.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) == 0) continue;
            ++ink.drawn;
            ink.maxAlpha = std::max(ink.maxAlpha, qAlpha(p));
            // Faint edge pixels lose precision in the alpha; judge the solid ones.
            if (qAlpha(p) > 128 &&
                (std::abs(qRed(p) - color.red()) > 8 || std::abs(qGreen(p) - color.green()) > 8 ||
                 std::abs(qBlue(p) - color.blue()) > 8)) {
                ++ink.offColour;
            }
        }
    }
    return ink;
}

TEST(MaterialIcon, PixmapsAndIconsDrawTheSymbolInItsColour) {
    const QColor orange = QColor::fromRgba(0xFFE85D04);
    const QPixmap pixmap = MaterialIcon::pixmap(QStringLiteral("search"), orange, 24,
                                                MaterialIconStyle::Outlined, 2.0);
    // 24 logical pixels at a ratio of 2 make 48 device pixels.
    EXPECT_EQ(pixmap.size(), QSize(48, 48));
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), 2.0);
    const Ink ink = inkOf(pixmap.toImage(), orange);
    // Between 230 and 1728 of the 2304 pixels: fewer would mean a nearly empty picture, more a
    // filled block.
    EXPECT_GT(ink.drawn, 48 * 48 / 10);
    EXPECT_LT(ink.drawn, 48 * 48 * 3 / 4);
    EXPECT_EQ(ink.offColour, 0);
    EXPECT_EQ(ink.maxAlpha, 255);

    // The icon draws at any size asked for, and dimmed when disabled.
    const QIcon icon =
        MaterialIcon::icon(QStringLiteral("print"), orange, MaterialIconStyle::Rounded);
    const QImage normal = icon.pixmap(QSize(32, 32), 1.0).toImage();
    EXPECT_EQ(normal.size(), QSize(32, 32));
    EXPECT_EQ(inkOf(normal, orange).maxAlpha, 255);
    // offColour says nothing here, as inkOf judges colour only above alpha 128 and a dimmed icon
    // stays below that.
    const Ink disabled = inkOf(icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage(), orange);
    EXPECT_GT(disabled.drawn, 0);
    // 255 * 0.38 is 96.9, rounded to 97, so 95 to 99 pass.
    EXPECT_NEAR(disabled.maxAlpha, qRound(255 * 0.38), 2);
}

}  // namespace
}  // namespace dovrel
