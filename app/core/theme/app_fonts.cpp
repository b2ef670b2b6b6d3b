/*
 * Registers the bundled fonts with Qt on first use and builds text fonts from them. The results
 * sit in function-local statics, so each registration is tried once and a failure is remembered
 * for the rest of the run.
 */
#include "core/theme/app_fonts.h"
#include "core/theme/theme_log.h"

#include <QDir>
#include <QFontDatabase>
#include <QtDebug>

namespace dovrel {

namespace {

QString registerIconFont(const QString& resource) {
    const int id = QFontDatabase::addApplicationFont(resource);
    // A failed registration returns -1, which has no families to ask for.
    const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (names.isEmpty()) {
        qCWarning(logTheme, "icon font %s could not be loaded", qPrintable(resource));
        return {};
    }
    return names.first();
}

}  // namespace

bool AppFonts::ensureLoaded() {
    static const bool loaded = [] {
        bool any = false;
        const QDir dir(QStringLiteral(":/assets/fonts"));
        for (const QString& name : dir.entryList({QStringLiteral("Cairo_*.ttf")}, QDir::Files)) {
            // The call stands left of ||, so every weight is registered even after one has
            // succeeded.
            any = QFontDatabase::addApplicationFont(dir.filePath(name)) >= 0 || any;
        }
        return any;
    }();
    return loaded;
}

QStringList AppFonts::families() {
    return {family(), QStringLiteral("Segoe UI"), QStringLiteral("Tahoma"),
            QStringLiteral("Arial")};
}

QFont AppFonts::font(int pixelSize, int weight) {
    // Registers Cairo before the font names it; if that fails, the later families serve as
    // fallbacks.
    ensureLoaded();
    QFont f;
    f.setFamilies(families());
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

// The first call registers both faces, whichever style is asked for.
QString AppFonts::iconFamily(MaterialIconStyle style) {
    // FreeType reads the woff2 files directly (it is built with brotli).
    static const QString outlined =
        registerIconFont(QStringLiteral(":/assets/fonts/material-symbols-outlined.woff2"));
    static const QString rounded =
        registerIconFont(QStringLiteral(":/assets/fonts/material-symbols-rounded.woff2"));
    return style == MaterialIconStyle::Rounded ? rounded : outlined;
}

}  // namespace dovrel
