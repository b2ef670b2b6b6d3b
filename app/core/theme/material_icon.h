#pragma once

#include "core/theme/material_icon_style.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace dovrel {

// Material Symbols drawn by ligature name ("search", "delete", ...) in the bundled icon fonts.
class MaterialIcon {
public:
    MaterialIcon() = delete;

    // The icon face at `pixelSize`; it never falls back to another font, so an unknown name
    // shows as spelled-out glyphs rather than as a look-alike.
    static QFont font(int pixelSize, MaterialIconStyle style = MaterialIconStyle::Outlined);

    // Draws the symbol filling the largest square centred in `rect`.
    static void paint(QPainter& painter, const QRectF& rect, const QString& name,
                      const QColor& color, MaterialIconStyle style = MaterialIconStyle::Outlined);

    // `size` logical pixels square; `devicePixelRatio` 0 takes the application's.
    static QPixmap pixmap(const QString& name, const QColor& color, int size,
                          MaterialIconStyle style = MaterialIconStyle::Outlined,
                          qreal devicePixelRatio = 0);

    // Sharp at every size the icon is asked for; the disabled mode is drawn at 38% opacity.
    static QIcon icon(const QString& name, const QColor& color,
                      MaterialIconStyle style = MaterialIconStyle::Outlined);

    // Opens both faces on this thread. Their files are compressed and each takes a good part of
    // a tenth of a second to open: done before the window shows, the first screen's icons do
    // not keep the window's thread busy.
    static void openFaces();
};

}  // namespace dovrel
