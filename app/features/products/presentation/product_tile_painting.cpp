/*
 * Draws the small pieces of a product tile, pills and pictures, straight onto the caller's
 * painter. A caller sizes a pill with pillWidth, flips its place with mirrored for right-to-left,
 * then paints; nothing is kept between calls.
 */
#include "features/products/presentation/product_tile_painting.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "core/widgets/image_fit.h"
#include "shared/widgets/table_cell_painter.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace dovrel::ProductTilePainting {

// Reflects the rectangle about the middle of `within` and keeps its size. With `within` from 0 to
// 200, a rectangle from 10 to 50 gets the left edge 0 + 200 - 50 = 150 and ends at 190.
QRectF mirrored(const QRectF& rect, const QRectF& within, bool rtl) {
    if (!rtl) return rect;
    return QRectF(within.left() + within.right() - rect.right(), rect.top(), rect.width(),
                  rect.height());
}

// Measures with the painter's current font, so that font must still be set when pill() paints the
// text.
qreal pillWidth(const QPainter& p, const QString& text) {
    return p.fontMetrics().horizontalAdvance(text) + 16;
}

void pill(QPainter& p, const QRectF& rect, const QString& text, const QColor& color, bool filled) {
    TableCellPainter::PillStyle style;
    style.font = p.font();
    style.fill = filled ? color : AppColors::withAlpha(color, 0.14);
    style.text = filled ? AppColors::white() : color;
    // The tint lies on white, so a badge over a picture stays readable.
    if (!filled) style.ground = AppColors::white();
    style.textInset = 3;
    TableCellPainter::paintPill(p, rect, text, style);
}

void picture(QPainter& p, const QRectF& rect, const QImage& image, bool isLogo, qreal radius) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::pageBackground());
    p.drawRoundedRect(rect, radius, radius);
    if (image.isNull()) {
        const qreal side = std::min(rect.width(), rect.height()) / 2;
        MaterialIcon::paint(p,
                            QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2,
                                   side, side),
                            QStringLiteral("inventory_2"), AppColors::muted());
        p.restore();
        return;
    }
    // A logo is fitted whole inside a margin of 6; a picture covers the full rectangle and is
    // cropped.
    const QRectF box = isLogo ? rect.adjusted(6, 6, -6, -6) : rect;
    const ImageFitRects fit =
        fitImage(isLogo ? ImageFit::Contain : ImageFit::Cover, image.size(), box);
    // The image is drawn as a plain rectangle, so the clip gives it the same round corners as the
    // background.
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    p.setClipPath(clip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(fit.target, image, fit.source);
    p.restore();
}

}  // namespace dovrel::ProductTilePainting
