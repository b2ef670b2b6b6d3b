/*
 * Draws soft box shadows in software. For a small box, paint renders the whole shadow; for a
 * larger one it renders a square patch, keeps it in QPixmapCache and stretches it over the box in
 * nine parts. renderShadows fills one rounded rectangle per shadow and blurs it with gaussianBlur.
 * fadeDistance sets both the margins and the patch size, so it has to agree with the blur that
 * sigmaOf defines.
 */
#include "core/theme/app_shadows.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dovrel {

namespace {

AppShadow black(int alpha, qreal dx, qreal dy, qreal blur, qreal spread = 0) {
    return {QColor(0, 0, 0, alpha), QPointF(dx, dy), blur, spread};
}

// The blur radius of a box shadow as a Gaussian deviation.
qreal sigmaOf(const AppShadow& s) {
    // A blur of 2 gives about 1.65; a blur of 0 keeps the edge hard.
    return s.blur > 0 ? s.blur * 0.57735 + 0.5 : 0;
}

// Distance beyond the shape where the blurred edge no longer changes an 8-bit pixel.
qreal fadeDistance(const AppShadow& s) {
    const qreal sigma = sigmaOf(s);
    if (sigma <= 0 || s.color.alpha() == 0) return 0;
    const qreal alpha = s.color.alpha();
    // Half of erfc is the share of a blurred straight edge left at distance x. The walk goes
    // outward in quarter pixels until less than half an alpha step remains: alpha 5 with blur 2
    // stops at 2.25.
    qreal x = 0;
    while (alpha * 0.5 * std::erfc(x / (sigma * M_SQRT2)) >= 0.5) x += 0.25;
    return x;
}

// Separable Gaussian blur of a premultiplied image, in place.
void gaussianBlur(QImage& image, qreal sigma) {
    if (sigma <= 0) return;
    // Weights beyond three deviations hardly count. A sigma of 1.65 gives radius 5 and 11 weights.
    const int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<double> kernel(static_cast<size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double v = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[static_cast<size_t>(i + radius)] = v;
        sum += v;
    }
    // Scaled to a sum of 1, so flat areas keep their colour and alpha.
    for (double& v : kernel) v /= sum;

    const int w = image.width();
    const int h = image.height();
    // Holds the horizontal pass unrounded. The vertical pass reads from here, so it never picks up
    // pixels it has already overwritten, and rounding happens once.
    std::vector<double> buffer(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    auto at = [&](int x, int y, int c) -> double& {
        return buffer[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                          4 +
                      static_cast<size_t>(c)];
    };
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                const int sx = x + k;
                // Pixels outside the image count as transparent: their weight is lost, not shared
                // out, so a shape close to the border fades there.
                if (sx < 0 || sx >= w) continue;
                const double f = kernel[static_cast<size_t>(k + radius)];
                const QRgb p = line[sx];
                acc[0] += f * qRed(p);
                acc[1] += f * qGreen(p);
                acc[2] += f * qBlue(p);
                acc[3] += f * qAlpha(p);
            }
            for (int c = 0; c < 4; ++c) at(x, y, c) = acc[c];
        }
    }
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                const int sy = y + k;
                if (sy < 0 || sy >= h) continue;
                const double f = kernel[static_cast<size_t>(k + radius)];
                for (int c = 0; c < 4; ++c) acc[c] += f * at(x, sy, c);
            }
            // All four channels get the same weights, so a colour stays at or below its alpha, as
            // the premultiplied format requires.
            auto channel = [&](int c) {
                return std::clamp(static_cast<int>(std::lround(acc[c])), 0, 255);
            };
            line[x] = qRgba(channel(0), channel(1), channel(2), channel(3));
        }
    }
}

// The shadows of `box` (in the image's logical coordinates) rendered into `size` at `dpr`.
QImage renderShadows(const QSize& size, const QRectF& box, qreal radius,
                     const QList<AppShadow>& shadows, qreal dpr) {
    // The buffer is sized in device pixels; the ratio set next lets the painters use logical
    // coordinates.
    QImage out(size * dpr, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter target(&out);
    // Listed first is painted last, on top.
    for (auto it = shadows.crbegin(); it != shadows.crend(); ++it) {
        const AppShadow& s = *it;
        QImage layer(out.size(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        {
            // The inner block ends this painter before the blur rewrites the layer's pixels.
            QPainter p(&layer);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(s.color);
            // A negative spread can use up a small box; nothing is drawn then.
            const QRectF shape =
                box.translated(s.offset).adjusted(-s.spread, -s.spread, s.spread, s.spread);
            const qreal r = std::max<qreal>(0, radius + s.spread);
            if (shape.width() > 0 && shape.height() > 0) p.drawRoundedRect(shape, r, r);
        }
        // The blur works in device pixels, so the logical deviation is scaled: 1.65 becomes 3.3 at
        // a ratio of 2.
        gaussianBlur(layer, sigmaOf(s) * dpr);
        target.drawImage(QPointF(0, 0), layer);
    }
    return out;
}

// Names everything that alters the patch's pixels. The box size is left out because the nine parts
// fit one patch to many sizes; a new input to renderShadows would have to be added here.
QString cacheKey(const QList<AppShadow>& shadows, qreal radius, qreal dpr) {
    QString key = QStringLiteral("dovrel-shadow:%1:%2").arg(radius).arg(dpr);
    for (const AppShadow& s : shadows) {
        key += QStringLiteral(":%1,%2,%3,%4,%5")
                   .arg(s.color.rgba())
                   .arg(s.offset.x())
                   .arg(s.offset.y())
                   .arg(s.blur)
                   .arg(s.spread);
    }
    return key;
}

}  // namespace

const QList<AppShadow>& AppShadows::xs() {
    static const QList<AppShadow> shadows{black(0x05, 0, 1, 2)};
    return shadows;
}

const QList<AppShadow>& AppShadows::sm() {
    // Order counts: the first entry is painted on top and is the one that effect() uses.
    static const QList<AppShadow> shadows{black(0x08, 0, 1, 3), xs().first()};
    return shadows;
}

const QList<AppShadow>& AppShadows::md() {
    static const QList<AppShadow> shadows{black(0x0A, 0, 4, 10, -2), black(0x06, 0, 2, 6, -1)};
    return shadows;
}

QMargins AppShadows::margins(const QList<AppShadow>& shadows) {
    QMargins m;
    for (const AppShadow& s : shadows) {
        // For xs() the reach is 2.25 and the shadow moves down by 1, so left and right get 3, top
        // 2 and bottom 4.
        const qreal reach = fadeDistance(s) + s.spread;
        auto side = [&](qreal shift) {
            return std::max(0, static_cast<int>(std::ceil(reach + shift)));
        };
        m.setLeft(std::max(m.left(), side(-s.offset.x())));
        m.setRight(std::max(m.right(), side(s.offset.x())));
        m.setTop(std::max(m.top(), side(-s.offset.y())));
        m.setBottom(std::max(m.bottom(), side(s.offset.y())));
    }
    return m;
}

// The shadow also fills the area under the box, so the box itself has to be painted afterwards.
void AppShadows::paint(QPainter& painter, const QRectF& box, qreal radius,
                       const QList<AppShadow>& shadows) {
    if (shadows.isEmpty() || box.isEmpty()) return;
    const QMargins m = margins(shadows);
    // One padding for all sides keeps the patch square.
    const int e = std::max({m.left(), m.top(), m.right(), m.bottom()});
    const qreal dpr = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // Corner cells of k logical pixels inside the box, one stretchable pixel between them; k
    // reaches past the rounded corner and past the blur, so the middle pixel is flat.
    qreal inner = radius;
    for (const AppShadow& s : shadows) {
        inner = std::max(inner, fadeDistance(s) + std::abs(s.spread) +
                                    std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    }
    // For xs() with radius 8, the blur needs only 3.25, so the corner decides: k is 9 and cell is
    // 19.
    const int k = static_cast<int>(std::ceil(inner)) + 1;
    const int cell = 2 * k + 1;
    // From cell upward, the middle part is at least one pixel wide and high. Smaller boxes have no
    // flat middle to stretch, so they are rendered whole on each paint, without the cache.
    if (box.width() < cell || box.height() < cell) {
        const QRectF area = box.adjusted(-e, -e, e, e);
        // toSize rounds, so 10.4 becomes 10; the extra pixel keeps the far edge from being cut
        // off.
        const QImage image = renderShadows(area.size().toSize() + QSize(1, 1),
                                           box.translated(-area.topLeft()), radius, shadows, dpr);
        painter.drawImage(area.topLeft(), image);
        return;
    }

    QPixmap patch;
    const QString key = cacheKey(shadows, radius, dpr);
    if (!QPixmapCache::find(key, &patch)) {
        const int side = 2 * e + cell;
        patch = QPixmap::fromImage(
            renderShadows(QSize(side, side), QRectF(e, e, cell, cell), radius, shadows, dpr));
        // patch holds its own reference, so this paint succeeds even if the cache does not keep
        // the entry.
        QPixmapCache::insert(key, patch);
    }

    // Nine parts: corners as they are, edges and centre stretched from the middle pixel.
    const qreal edge = e + k;
    const QRectF area = box.adjusted(-e, -e, e, e);
    const qreal xs[4] = {area.left(), area.left() + edge, area.right() - edge, area.right()};
    const qreal ys[4] = {area.top(), area.top() + edge, area.bottom() - edge, area.bottom()};
    // Source cuts are in device pixels, targets in logical ones. With padding 4 and k 9, edge is
    // 13 and the cuts at ratio 1 are 0, 13, 14 and 27, the full side of the patch.
    const qreal srcXs[4] = {0, edge * dpr, (edge + 1) * dpr, (2 * edge + 1) * dpr};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF target(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1]));
            const QRectF source(QPointF(srcXs[col], srcXs[row]),
                                QPointF(srcXs[col + 1], srcXs[row + 1]));
            if (target.isEmpty()) continue;
            painter.drawPixmap(target, patch, source);
        }
    }
}

// The effect is returned without a parent, so the caller owns it until a widget or graphics item
// takes it.
QGraphicsDropShadowEffect* AppShadows::effect(const QList<AppShadow>& shadows) {
    auto* effect = new QGraphicsDropShadowEffect;
    // No shadows gives a disabled effect, not null, so callers need no special case.
    if (shadows.isEmpty()) {
        effect->setEnabled(false);
        return effect;
    }
    // Qt's effect draws a single shadow and has no spread, so only the first entry's colour,
    // offset and blur are used.
    const AppShadow& s = shadows.first();
    effect->setColor(s.color);
    effect->setOffset(s.offset);
    effect->setBlurRadius(s.blur);
    return effect;
}

}  // namespace dovrel
