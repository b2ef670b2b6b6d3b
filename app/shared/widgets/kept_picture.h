#pragma once

#include <QPixmap>
#include <QRectF>

#include <functional>

class QPainter;

namespace dovrel {

// One picture painted once and then shown by a copy while what it shows stays the same: the
// store logo's box that most product tiles and cards show alike, whose smooth scaling costs more
// than the rest of a new tile.
class KeptPicture {
public:
    // Shows on `painter` what `paintIn` paints in `area`, painting it anew only when `key`, the
    // area or the pixel ratio changed. The picture sits at the same place within its pixels as
    // `area`, so its copy is what painting in place gives. A transformed painter is painted on
    // directly.
    void draw(QPainter& painter, const QRectF& area, qint64 key,
              const std::function<void(QPainter&, const QRectF&)>& paintIn);

private:
    qint64 key_ = 0;
    QRectF area_;
    qreal pixelRatio_ = 0;
    QPixmap picture_;
};

}  // namespace dovrel
