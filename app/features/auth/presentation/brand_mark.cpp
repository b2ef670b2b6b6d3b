/*
 * Paints the brand picture, or a storefront symbol in its place, on a tinted rounded square of
 * fixed size. The picture is looked up once, in the constructor, and paintEvent() chooses between
 * the two by whether image_ is null.
 */
#include "features/auth/presentation/brand_mark.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "core/utils/asset_pictures.h"

#include <QPainter>

namespace dovrel {

namespace {

constexpr int kBox = 96;
constexpr int kIcon = 72;

}  // namespace

BrandMark::BrandMark(QWidget* parent) : QWidget(parent) {
    setFixedSize(kBox, kBox);
    // A picture that is not found becomes a null QImage, so image_ stays null and the symbol is
    // painted.
    const QImage picture = AssetPictures::find(AssetPictures::kBrand).value_or(QImage());
    if (!picture.isNull()) image_ = QPixmap::fromImage(picture);
}

void BrandMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::withAlpha(AppColors::brandOrange(), 0.12));
    painter.drawRoundedRect(QRectF(rect()), 24, 24);

    // The inset is (96 - 72) / 2 = 12 on each side. The symbol is inset by 12 more, which leaves
    // it 48 by 48.
    const QRectF icon((kBox - kIcon) / 2.0, (kBox - kIcon) / 2.0, kIcon, kIcon);
    if (image_.isNull()) {
        MaterialIcon::paint(painter, icon.adjusted(12, 12, -12, -12), QStringLiteral("storefront"),
                            AppColors::brandOrange());
        return;
    }
    // Keeps the picture's proportions: one of 200 by 100 becomes 72 by 36 and, centred on (48,
    // 48), starts at (12, 30).
    const QSizeF fitted = QSizeF(image_.size()).scaled(icon.size(), Qt::KeepAspectRatio);
    const QRectF target(icon.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    painter.drawPixmap(target, image_, QRectF(image_.rect()));
}

}  // namespace dovrel
