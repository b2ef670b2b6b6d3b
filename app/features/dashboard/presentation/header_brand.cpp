/*
 * Lays the mark and the name in one row, with the mark scaled once, at construction, for the
 * screen's pixel density.
 */
#include "features/dashboard/presentation/header_brand.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/utils/asset_pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace dovrel {

HeaderBrand::HeaderBrand(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("headerBrand"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* mark = new QLabel(this);
    const qreal ratio = devicePixelRatioF();
    // Scaled in device pixels: at a ratio of 2 the picture fits 72 x 72 pixels, and setting the
    // ratio afterwards makes it draw as 36 x 36. A picture that is not found becomes a null
    // pixmap, and the fixed size below still holds its place.
    QPixmap image = QPixmap::fromImage(AssetPictures::find(AssetPictures::kBrand)
                                           .value_or(QImage())
                                           .scaled(QSize(36, 36) * ratio, Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation));
    image.setDevicePixelRatio(ratio);
    mark->setPixmap(image);
    mark->setFixedSize(36, 36);
    row->addWidget(mark);
    auto* name = new QLabel(QStringLiteral("Dovrel Pos"), this);
    name->setFont(AppFonts::font(16, QFont::Bold));
    QPalette namePalette = name->palette();
    namePalette.setColor(QPalette::WindowText, AppColors::ink());
    name->setPalette(namePalette);
    name->setWordWrap(false);
    row->addWidget(name);
}

}  // namespace dovrel
