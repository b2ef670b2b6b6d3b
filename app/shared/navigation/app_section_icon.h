#pragma once

#include <QString>

namespace dovrel {

// A Material Symbols glyph, drawn by its ligature name in one of the two bundled styles.
struct AppSectionIcon {
    enum class Style { outlined, rounded };

    QString name;
    Style style = Style::outlined;

    friend bool operator==(const AppSectionIcon&, const AppSectionIcon&) = default;
};

}  // namespace dovrel
