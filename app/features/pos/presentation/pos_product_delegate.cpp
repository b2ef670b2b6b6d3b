#include "features/pos/presentation/pos_product_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "core/widgets/image_fit.h"
#include "features/pos/presentation/pos_product_model.h"

#include <algorithm>
#include <memory>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QStringList>
#include <QTimer>

namespace dovrel {

namespace {

void chip(QPainter& p, const QRectF& r, const QString& text, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::withAlpha(color, 0.12));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(text, Qt::ElideRight, int(r.width())));
}


// Where a tile's parts go: the texts and chips keep their sizes; the image takes what is left.
struct TileLayout {
    QRectF inner;
    QFont nameFont;
    QFont metaFont;
    QFont chipFont;
    QString stockText;
    QString barcodeText;
    qreal stockWidth = 0;
    qreal barcodeWidth = 0;
    bool stacked = false;
    QRectF image;
};

QRectF cardOf(const QRect& rect) {
    const double half = PosProductDelegate::kSpacing / 2.0;
    return QRectF(rect).adjusted(half, half, -half, -half);
}

TileLayout layoutOf(const QStyleOptionViewItem& option, const QModelIndex& index,
                    const QRectF& card) {
    TileLayout t;
    t.inner = card.adjusted(8, 8, -8, -8);
    t.nameFont = option.font;
    t.nameFont.setPixelSize(13);
    t.nameFont.setBold(true);
    t.metaFont = option.font;
    t.metaFont.setPixelSize(11);
    // Both chips show whole: side by side when they fit, else one under the other.
    t.stockText =
        QStringLiteral("مخزون ") + QString::number(index.data(PosProductModel::StockRole).toInt());
    t.barcodeText = index.data(PosProductModel::BarcodeRole).toString();
    t.chipFont = option.font;
    t.chipFont.setPixelSize(11);
    t.chipFont.setBold(true);
    const QFontMetricsF chipMetrics(t.chipFont);
    t.stockWidth = chipMetrics.horizontalAdvance(t.stockText) + 14;
    t.barcodeWidth = chipMetrics.horizontalAdvance(t.barcodeText) + 14;
    t.stacked = t.stockWidth + 6 + t.barcodeWidth > t.inner.width();
    const qreal below = 6 + QFontMetricsF(t.nameFont).height() * 2 + 2 +
                        QFontMetricsF(t.metaFont).height() + 4 + (t.stacked ? 44 : 20);
    const qreal imageHeight = std::max<qreal>(28, t.inner.height() - below);
    t.image = QRectF(t.inner.left(), t.inner.top(), t.inner.width(), imageHeight);
    return t;
}

void paintCard(QPainter& p, const QRectF& card, bool hover) {
    p.setPen(QPen(hover ? AppColors::brandOrange() : AppColors::line(), 1.0));
    p.setBrush(AppColors::white());
    p.drawRoundedRect(card, 14, 14);
}

// The shortage button sits on the image's bottom at the start side, the add button at the end.
QRectF shortageButtonOf(const QRectF& image, bool rtl) {
    return {rtl ? image.right() - 30 : image.left() + 4, image.bottom() - 30, 26, 26};
}

}  // namespace

QRectF PosProductDelegate::shortageButtonRect(const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    return shortageButtonOf(layoutOf(option, index, cardOf(option.rect)).image,
                            option.direction == Qt::RightToLeft);
}

void PosProductDelegate::watch(QWidget* viewport) {
    if (viewport_) viewport_->removeEventFilter(this);
    viewport_ = viewport;
    if (viewport_) viewport_->installEventFilter(this);
}

bool PosProductDelegate::hasWaitingTiles() const {
    return viewport_ && viewport_->isVisible() && !waiting_.isEmpty();
}

bool PosProductDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && event->type() == QEvent::Paint) {
        newInPaint_ = 0;
        waiting_ -= static_cast<QPaintEvent*>(event)->region();
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

QSize PosProductDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return tile_;
}

QString PosProductDelegate::tileKey(const QStyleOptionViewItem& option, const QModelIndex& index,
                                    qreal pixelRatio) {
    const QImage picture = index.data(PosProductModel::ImageRole).value<QImage>();
    const QChar separator(0x1F);
    return QStringList{QString::number(option.rect.width()), QString::number(option.rect.height()),
                       QString::number(pixelRatio), QString::number(int(option.direction)),
                       option.font.key(), index.data(PosProductModel::NameRole).toString(),
                       index.data(PosProductModel::PriceRole).toString(),
                       QString::number(index.data(PosProductModel::StockRole).toInt()),
                       QString::number(index.data(PosProductModel::LowStockRole).toBool()),
                       index.data(PosProductModel::BarcodeRole).toString(),
                       index.data(PosProductModel::MetaRole).toString(),
                       index.data(PosProductModel::NewRole).toBool()
                           ? index.data(PosProductModel::NewBadgeRole).toString()
                           : QString(),
                       QString::number(picture.cacheKey()),
                       QString::number(index.data(PosProductModel::ImageIsLogoRole).toBool())}
        .join(separator);
}

void PosProductDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // The tile under the mouse is raised; it is painted as it is.
    if ((option.state & QStyle::State_MouseOver) || option.rect.isEmpty()) {
        paintTile(*painter, option, index);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QString key = tileKey(option, index, ratio);
    if (const QPixmap* kept = painted_.object(key)) {
        painter->drawPixmap(option.rect.topLeft(), *kept);
        return;
    }
    if (viewport_ && painter->device() == viewport_.data() &&
        ++newInPaint_ > kNewTilesPerPaint) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        paintCard(*painter, cardOf(option.rect), false);
        painter->restore();
        waiting_ += option.rect & viewport_->rect();  // the shown part: a paint clears it
        if (!repaintPending_) {
            repaintPending_ = true;
            QTimer::singleShot(0, this, [this] {
                repaintPending_ = false;
                // The whole grid: a scroll in between may have moved the waiting tiles.
                if (viewport_) viewport_->update();
            });
        }
        return;
    }
    auto tile = std::make_unique<QPixmap>(option.rect.size() * ratio);
    tile->setDevicePixelRatio(ratio);
    tile->fill(Qt::transparent);
    {
        QPainter onTile(tile.get());
        // A picture's painter does not take the view's direction: leading text follows it.
        onTile.setLayoutDirection(option.direction);
        QStyleOptionViewItem local(option);
        local.rect = QRect(QPoint(0, 0), option.rect.size());
        paintTile(onTile, local, index);
    }
    painter->drawPixmap(option.rect.topLeft(), *tile);
    const int kilobytes = std::max(1, int(tile->width()) * tile->height() * 4 / 1024);
    painted_.insert(key, tile.release(), kilobytes);
}

void PosProductDelegate::paintTile(QPainter& p, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool hover = option.state & QStyle::State_MouseOver;
    const QRectF card = cardOf(option.rect);
    if (hover) {  // raised and slightly larger under the mouse
        const QPointF centre = card.center();
        p.translate(centre);
        p.scale(1.015, 1.015);
        p.translate(-centre);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::shadow());
        p.drawRoundedRect(card.translated(0, 3), 14, 14);
    }
    paintCard(p, card, hover);

    const TileLayout layout = layoutOf(option, index, card);
    const QRectF& inner = layout.inner;
    const QFont& chipFont = layout.chipFont;
    const QString& stockText = layout.stockText;
    const QString& barcodeText = layout.barcodeText;
    const qreal stockWidth = layout.stockWidth;
    const qreal barcodeWidth = layout.barcodeWidth;
    const bool stacked = layout.stacked;
    const QRectF& image = layout.image;
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::pageBackground());
    p.drawRoundedRect(image, 10, 10);
    const QImage picture = index.data(PosProductModel::ImageRole).value<QImage>();
    if (!picture.isNull()) {
        // The product's own image fills the box; the store logo stands whole inside it.
        const bool logo = index.data(PosProductModel::ImageIsLogoRole).toBool();
        const QRectF box = logo ? image.adjusted(8, 8, -8, -8) : image;
        const ImageFitRects fit =
            fitImage(logo ? ImageFit::Contain : ImageFit::Cover, picture.size(), box);
        QPainterPath clip;
        clip.addRoundedRect(image, 10, 10);
        p.save();
        p.setClipPath(clip);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(fit.target, picture, fit.source);
        p.restore();
    } else {
        MaterialIcon::paint(p,
                            image.adjusted(image.width() / 3, image.height() / 4,
                                           -image.width() / 3, -image.height() / 4),
                            QStringLiteral("inventory_2"), AppColors::muted());
    }

    QFont font = option.font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    const bool rtl = option.direction == Qt::RightToLeft;
    const QString price = index.data(PosProductModel::PriceRole).toString();
    const qreal priceWidth = p.fontMetrics().horizontalAdvance(price) + 12;
    const QRectF priceBox(rtl ? image.right() - priceWidth - 4 : image.left() + 4, image.top() + 4,
                          priceWidth, 20);
    p.setBrush(AppColors::brandOrange());
    p.drawRoundedRect(priceBox, 8, 8);
    p.setPen(AppColors::white());
    p.drawText(priceBox, Qt::AlignCenter, price);
    if (index.data(PosProductModel::NewRole).toBool()) {
        const QString badge = index.data(PosProductModel::NewBadgeRole).toString();
        const qreal w = p.fontMetrics().horizontalAdvance(badge) + 12;
        const QRectF badgeBox(rtl ? image.left() + 4 : image.right() - w - 4, image.top() + 4, w,
                              20);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::errorRed());
        p.drawRoundedRect(badgeBox, 8, 8);
        p.setPen(AppColors::white());
        p.drawText(badgeBox, Qt::AlignCenter, badge);
    }

    qreal y = image.bottom() + 6;
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(AppColors::ink());
    const QRectF nameBox(inner.left(), y, inner.width(), p.fontMetrics().height() * 2);
    p.drawText(nameBox, Qt::AlignLeading | Qt::AlignTop | Qt::TextWordWrap,
               index.data(PosProductModel::NameRole).toString());
    y = nameBox.bottom() + 2;

    font.setBold(false);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(AppColors::muted());
    const QRectF metaBox(inner.left(), y, inner.width(), p.fontMetrics().height());
    p.drawText(metaBox, Qt::AlignLeading | Qt::AlignVCenter,
               p.fontMetrics().elidedText(index.data(PosProductModel::MetaRole).toString(),
                                          Qt::ElideRight, int(inner.width())));
    y = metaBox.bottom() + 4;

    p.setFont(chipFont);
    const qreal stockBox = std::min(stockWidth, inner.width());
    const qreal barcodeBox = std::min(barcodeWidth, inner.width());
    const qreal barcodeY = stacked ? y + 24 : y;
    const QRectF startChip(rtl ? inner.right() - stockBox : inner.left(), y, stockBox, 20);
    const QRectF endChip(stacked ? (rtl ? inner.right() - barcodeBox : inner.left())
                                 : (rtl ? inner.left() : inner.right() - barcodeBox),
                         barcodeY, barcodeBox, 20);
    const bool low = index.data(PosProductModel::LowStockRole).toBool();
    chip(p, startChip, stockText, low ? AppColors::amber() : AppColors::green());
    if (!barcodeText.isEmpty()) chip(p, endChip, barcodeText, AppColors::muted());

    // On the image, so it never covers the chips.
    const QRectF plus(rtl ? image.left() + 4 : image.right() - 30, image.bottom() - 30, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::brandOrange());
    p.drawRoundedRect(plus, 8, 8);
    MaterialIcon::paint(p, plus.adjusted(4, 4, -4, -4), QStringLiteral("add"), AppColors::white());
    const QRectF shortage = shortageButtonOf(image, rtl);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::white());
    p.drawRoundedRect(shortage, 8, 8);
    MaterialIcon::paint(p, shortage.adjusted(4, 4, -4, -4), QStringLiteral("assignment_late"),
                        AppColors::brandOrange());
    p.restore();
}

}  // namespace dovrel
