/*
 * Resolves and decodes one picture when the widget is built, then fits it to the current size on
 * every paint. load settles the path, the decoded image and the kind of content; paintEvent reads
 * these, asks fitImage for the rectangles and draws a scaled copy kept by scaledFor. Rectangles
 * for the image are in its natural size, while the decoded pixels may be fewer, so scaledFor
 * converts between the two.
 */
#include "core/widgets/local_image_box.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace dovrel {

namespace {

// Photos can be far larger than any box; decode at no more than twice the box's size.
constexpr int kDecodeScale = 2;

}  // namespace

LocalImageBox::LocalImageBox(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    if (options_.width) setFixedWidth(*options_.width);
    if (options_.height) setFixedHeight(*options_.height);
    setSizePolicy(options_.width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  options_.height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    load();
}

// Called once, from the constructor. A later call would also have to clear scaled_, because
// scaledFor compares only sizes and would go on showing the old picture.
void LocalImageBox::load() {
    shown_ = LocalImageHelper::resolvePreferredPath(options_.imagePath, options_.fallbackPath);
    // Resolving again without the fallback tells which path won. When both resolve to the same
    // file it counts as the image, and the fallback's fit and padding do not apply.
    const auto own = LocalImageHelper::resolvePreferredPath(options_.imagePath, std::nullopt);
    fallbackShown_ = shown_.has_value() && shown_ != own;
    if (!shown_) {
        content_ = Content::Placeholder;
        return;
    }
    QImageReader reader(*LocalImageHelper::sourcePath(shown_));
    // Applies the orientation stored in the file, such as a phone photo taken sideways.
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    // The decode limit needs both sides fixed, since the layout has not sized the widget yet.
    if (options_.width && options_.height && natural.isValid()) {
        const QSize limit(*options_.width * kDecodeScale, *options_.height * kDecodeScale);
        // Both sides must exceed the limit, so decoding never enlarges. For a box of 100x50 the
        // limit is 200x100, and a photo of 4000x3000 is decoded at 200x150, still covering it.
        if (natural.width() > limit.width() && natural.height() > limit.height()) {
            reader.setScaledSize(natural.scaled(limit, Qt::KeepAspectRatioByExpanding));
        }
    }
    image_ = reader.read();
    // shown_ stays set here: there was a file, but it could not be decoded. paintEvent then
    // centres the icon inside the padding.
    if (image_.isNull()) {
        content_ = Content::Placeholder;
        return;
    }
    // The image keeps its natural size in logical pixels, however it was decoded.
    naturalSize_ = reader.scaledSize().isValid() ? natural : image_.size();
    content_ = fallbackShown_ ? Content::Fallback : Content::Image;
}

ImageFit LocalImageBox::effectiveFit() const {
    if (fallbackShown_ && options_.fallbackFit) return *options_.fallbackFit;
    return options_.fit;
}

QMargins LocalImageBox::effectivePadding() const {
    return fallbackShown_ ? options_.fallbackPadding : QMargins();
}

QSize LocalImageBox::sizeHint() const {
    // With no image the hint is twice the icon's side, 56 for the default 28; a fixed width or
    // height takes precedence.
    const int fallbackSide = options_.placeholderSize * 2;
    const QSize natural = image_.isNull() ? QSize(fallbackSide, fallbackSide) : naturalSize_;
    return {options_.width.value_or(natural.width()), options_.height.value_or(natural.height())};
}

// Returns the source part scaled to device pixels, reusing the last result while the pixel size
// stays the same, so plain repaints skip the smooth scaling.
QPixmap LocalImageBox::scaledFor(const QRectF& target, const QRectF& source, qreal dpr) {
    const QSize pixels = (target.size() * dpr).toSize();
    if (scaled_.isNull() || scaledSize_ != pixels) {
        // Decoded pixels per natural pixel: 4000 wide decoded at 200 gives 0.05, so a source
        // starting at x 1000 is copied from 50.
        const qreal decoded = static_cast<qreal>(image_.width()) / naturalSize_.width();
        const QRectF pixelsOfSource(source.topLeft() * decoded, source.size() * decoded);
        const QImage part = image_.copy(pixelsOfSource.toAlignedRect());
        scaled_ = QPixmap::fromImage(
            part.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(dpr);
        scaledSize_ = pixels;
    }
    return scaled_;
}

void LocalImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath clip;
    clip.addRoundedRect(box, options_.radius, options_.radius);
    // Set before anything is drawn, so background, image and icon are all cut to the rounded
    // corners.
    painter.setClipPath(clip);
    if (options_.tintedBackground) painter.fillRect(box, AppColors::pageBackground());

    const QRectF inner = box.marginsRemoved(effectivePadding().toMarginsF());
    const QRectF placeholderArea = shown_ ? inner : box;
    if (content_ == Content::Placeholder) {
        const qreal side = options_.placeholderSize;
        const QRectF icon(placeholderArea.center() - QPointF(side / 2, side / 2),
                          QSizeF(side, side));
        MaterialIcon::paint(painter, icon, options_.placeholderIcon, AppColors::line());
        return;
    }
    const ImageFitRects fit = fitImage(effectiveFit(), naturalSize_, inner);
    if (fit.target.isEmpty()) return;
    const QPixmap pixmap = scaledFor(fit.target, fit.source, devicePixelRatioF());
    painter.drawPixmap(fit.target, pixmap, QRectF(pixmap.rect()));
}

}  // namespace dovrel
