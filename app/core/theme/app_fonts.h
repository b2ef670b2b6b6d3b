#pragma once

#include "core/theme/material_icon_style.h"

#include <QFont>
#include <QStringList>

namespace dovrel {

// The fonts compiled into the app's resources: Cairo for text, Material Symbols for icons.
class AppFonts {
public:
    // Registers the bundled Cairo weights once; false when none could be loaded.
    static bool ensureLoaded();
    static QString family() { return QStringLiteral("Cairo"); }
    // Cairo first, then the fallbacks for glyphs it lacks.
    static QStringList families();
    static QFont font(int pixelSize, int weight = QFont::Normal);

    // The registered family of the icon face; empty when it could not be loaded.
    static QString iconFamily(MaterialIconStyle style);
};

}  // namespace dovrel
