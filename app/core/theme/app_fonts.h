#pragma once

#include <QFont>
#include <QStringList>

namespace dovrel {

// The Cairo font, compiled into the app's resources.
class AppFonts {
public:
    // Registers the bundled Cairo weights once; false when none could be loaded.
    static bool ensureLoaded();
    static QString family() { return QStringLiteral("Cairo"); }
    // Cairo first, then the fallbacks for glyphs it lacks.
    static QStringList families();
    static QFont font(int pixelSize, int weight = QFont::Normal);
};

}  // namespace dovrel
