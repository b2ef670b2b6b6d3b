/*
 * Supplies fixed colours as static functions, plus a repeating palette looked up by index and a
 * helper that changes a colour's alpha. Nothing here keeps state, and each call returns a fresh
 * QColor.
 */
#pragma once

#include <QColor>

namespace dovrel {

// The palette every screen shares.
struct AppColors {
    // The digits are alpha, red, green and blue, two each; a leading FF means opaque.
    static QColor brandOrange() { return QColor::fromRgba(0xFFFF6B00); }
    static QColor darkOrange() { return QColor::fromRgba(0xFFE85D04); }
    static QColor secondaryOrange() { return QColor::fromRgba(0xFFCC5200); }
    static QColor ink() { return QColor::fromRgba(0xFF1F2937); }
    static QColor muted() { return QColor::fromRgba(0xFF6B7280); }
    static QColor line() { return QColor::fromRgba(0xFFE5E7EB); }
    static QColor lightLine() { return QColor::fromRgba(0xFFF3F4F6); }
    static QColor pageBackground() { return QColor::fromRgba(0xFFF8FAFC); }
    static QColor errorRed() { return QColor::fromRgba(0xFFEF4444); }
    static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
    // Alpha 0x10 is 16 of 255, about 6 percent; fromRgba keeps it, where fromRgb would make the
    // colour opaque.
    static QColor shadow() { return QColor::fromRgba(0x10000000); }
    static QColor green() { return QColor::fromRgba(0xFF22C55E); }
    static QColor amber() { return QColor::fromRgba(0xFFF59E0B); }
    static QColor blue() { return QColor::fromRgba(0xFF3B82F6); }
    static QColor orangeSurface() { return QColor::fromRgba(0xFFFFF4EC); }
    static QColor slate() { return QColor::fromRgba(0xFF374151); }
    static QColor disabledFill() { return QColor::fromRgba(0xFF9CA3AF); }

    // The colours of the counter's category chips, taken in turn.
    static constexpr int categoryColorCount = 10;
    static QColor categoryColor(int index) {
        // Keep the list as long as categoryColorCount: a shorter one still compiles and leaves
        // transparent entries at the end.
        static constexpr QRgb colors[categoryColorCount] = {
            0xFF18A8C7, 0xFF45AEE9, 0xFFF97316, 0xFF8B5E4B, 0xFF55B6E8,
            0xFF8B5CF6, 0xFFFBBF24, 0xFFEC6AA3, 0xFF14B8A6, 0xFF6366F1};
        // The second step handles negative indexes, for which % gives a negative result: -1
        // becomes -1, then 9, the last colour. Index 12 gives 2.
        return QColor::fromRgba(colors[((index % categoryColorCount) + categoryColorCount) %
                                       categoryColorCount]);
    }
    // Accents that tell tiles apart and mean nothing.
    static QColor violet() { return QColor::fromRgba(0xFF7C3AED); }
    static QColor pink() { return QColor::fromRgba(0xFFDB2777); }
    static QColor teal() { return QColor::fromRgba(0xFF0D9488); }

    // `c` with its alpha replaced; `alpha` from 0 to 1.
    static QColor withAlpha(QColor c, qreal alpha) {
        // c is a copy, so the caller's colour stays unchanged.
        c.setAlphaF(static_cast<float>(alpha));
        return c;
    }
};

}  // namespace dovrel
