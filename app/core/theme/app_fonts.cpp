#include "core/theme/app_fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace dovrel {

bool AppFonts::ensureLoaded() {
    static const bool loaded = [] {
        bool any = false;
        const QDir dir(QStringLiteral(":/assets/fonts"));
        for (const QString& name : dir.entryList({QStringLiteral("Cairo_*.ttf")}, QDir::Files)) {
            any = QFontDatabase::addApplicationFont(dir.filePath(name)) >= 0 || any;
        }
        return any;
    }();
    return loaded;
}

QStringList AppFonts::families() {
    return {family(), QStringLiteral("Segoe UI"), QStringLiteral("Tahoma"), QStringLiteral("Arial")};
}

QFont AppFonts::font(int pixelSize, int weight) {
    ensureLoaded();
    QFont f;
    f.setFamilies(families());
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

}  // namespace dovrel
