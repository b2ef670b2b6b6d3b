#include "features/pos/presentation/pos_product_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "core/widgets/image_fit.h"
#include "features/pos/presentation/pos_product_model.h"
#include "shared/widgets/kept_picture.h"
#include "shared/widgets/paint_budget.h"
#include "shared/widgets/table_cell_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace dovrel {

namespace {

// A pill in the painter's font: solid with white text when filled, else tinted.
void chip(QPainter& p, const QRectF& r, const QString& text, const QColor& color, qreal radius,
          bool filled = false) {
    TableCellPainter::PillStyle style;
    style.font = p.font();
    style.fill = filled ? color : AppColors::withAlpha(color, 0.12);
    style.text = filled ? AppColors::white() : color;
    style.radius = radius;
    TableCellPainter::paintPill(p, r, text, style);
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
    // A tile too short for a picture: the name, then the price beside the add button and the
    // stock beside the shortage button, with no category line or barcode.
    bool compact = false;
    qreal priceTop = 0;
    qreal stockTop = 0;
    QRectF image;
};

// A line of a tile without a picture, as tall as its buttons.
constexpr qreal kLine = 26;
// The least picture that holds the price above the two buttons.
constexpr qreal kLeastImage = 56;

QFont nameFontOf(const QFont& base) {
    QFont font = base;
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QRectF cardOf(const QRect& rect) {
    const double half = PosProductDelegate::kSpacing / 2.0;
    return QRectF(rect).adjusted(half, half, -half, -half);
}

TileLayout layoutOf(const QStyleOptionViewItem& option, const QModelIndex& index,
                    const QRectF& card) {
    TileLayout t;
    t.inner = card.adjusted(8, 8, -8, -8);
    t.nameFont = nameFontOf(option.font);
    t.metaFont = option.font;
    t.metaFont.setPixelSize(11);
    // Both chips show whole: side by side when they fit, else one under the other.
    t.stockText = QStringLiteral("مخزون ") +
                  QString::number(index.data(PosProductModel::StockRole).toLongLong());
    t.barcodeText = index.data(PosProductModel::BarcodeRole).toString();
    t.chipFont = option.font;
    t.chipFont.setPixelSize(11);
    t.chipFont.setBold(true);
    const QFontMetricsF chipMetrics(t.chipFont);
    t.stockWidth = chipMetrics.horizontalAdvance(t.stockText) + 14;
    t.barcodeWidth = chipMetrics.horizontalAdvance(t.barcodeText) + 14;
    // Room for stacked chips whenever a full 13-digit barcode would stack at this width. The
    // room depends on the width alone, so that the pictures of a row line up whatever each
    // product's own stock and barcode are.
    const bool roomForStacked =
        chipMetrics.horizontalAdvance(QStringLiteral("مخزون 00000")) + 14 + 6 +
            chipMetrics.horizontalAdvance(QStringLiteral("0000000000000")) + 14 >
        t.inner.width();
    const bool fitOnOneLine = t.stockWidth + 6 + t.barcodeWidth <= t.inner.width();
    t.stacked = roomForStacked && !fitOnOneLine;
    if (!roomForStacked && !fitOnOneLine) {
        // A code longer than a 13-digit barcode beside a large stock, on a tile with one line
        // of chips: its middle gives way, its start and end stay.
        const qreal room = std::max<qreal>(0, t.inner.width() - std::min(t.stockWidth, t.inner.width()) - 6);
        t.barcodeText = chipMetrics.elidedText(t.barcodeText, Qt::ElideMiddle, room - 14);
        t.barcodeWidth = t.barcodeText.isEmpty() ? 0 : chipMetrics.horizontalAdvance(t.barcodeText) + 14;
    }
    const qreal below = 6 + QFontMetricsF(t.nameFont).height() * 2 + 2 +
                        QFontMetricsF(t.metaFont).height() + 4 + (roomForStacked ? 44 : 20);
    const qreal imageHeight = t.inner.height() - below;
    t.compact = imageHeight < kLeastImage;
    if (t.compact) {
        t.stacked = false;
        t.barcodeText.clear();
        t.barcodeWidth = 0;
        t.priceTop = t.inner.top() + QFontMetricsF(t.nameFont).height() * 2 + 4;
        t.stockTop = t.priceTop + kLine + 4;
        return t;
    }
    t.image = QRectF(t.inner.left(), t.inner.top(), t.inner.width(), imageHeight);
    return t;
}

void paintCard(QPainter& p, const QRectF& card, bool hover) {
    p.setPen(QPen(hover ? AppColors::brandOrange() : AppColors::line(), 1.0));
    p.setBrush(AppColors::white());
    p.drawRoundedRect(card, 14, 14);
}

// The image box: the product's own image fills it; the store logo stands whole inside it.
void paintImageBox(QPainter& p, const QRectF& image, const QImage& picture, bool logo) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::pageBackground());
    p.drawRoundedRect(image, 10, 10);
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
}

// The shortage button sits on the image's bottom at the end side, the add button at the start;
// on a strip both stand at the start, clear of the price at the end.
QRectF shortageButtonOf(const TileLayout& t, bool rtl) {
    const QRectF& image = t.image;
    if (t.compact) return {rtl ? t.inner.left() : t.inner.right() - 26, t.stockTop, 26, 26};
    return {rtl ? image.right() - 30 : image.left() + 4, image.bottom() - 30, 26, 26};
}

QRectF addButtonOf(const TileLayout& t, bool rtl) {
    const QRectF& image = t.image;
    if (t.compact) return {rtl ? t.inner.left() : t.inner.right() - 26, t.priceTop, 26, 26};
    return {rtl ? image.left() + 4 : image.right() - 30, image.bottom() - 30, 26, 26};
}

void paintAddButton(QPainter& p, const QRectF& plus) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::brandOrange());
    p.drawRoundedRect(plus, 8, 8);
    MaterialIcon::paint(p, plus.adjusted(4, 4, -4, -4), QStringLiteral("add"), AppColors::white());
}

}  // namespace

QRectF PosProductDelegate::shortageButtonRect(const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    return shortageButtonOf(layoutOf(option, index, cardOf(option.rect)),
                            option.direction == Qt::RightToLeft);
}

bool PosProductDelegate::withoutPicture(QSize tile, const QFont& font) {
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), tile);
    option.font = font;
    return layoutOf(option, QModelIndex(), cardOf(option.rect)).compact;
}

int PosProductDelegate::leastHeight(const QFont& font) {
    const qreal nameLine = QFontMetricsF(nameFontOf(font)).height();
    // The card's margins, two lines of the name, the price's line and the stock's line.
    return static_cast<int>(std::ceil(kSpacing + 16 + nameLine * 2 + 4 + kLine + 4 + kLine));
}

PosProductDelegate::PosProductDelegate(QObject* parent)
    : QStyledItemDelegate(parent), budget_(new PaintBudget(kNewTilesPerPaint, this)) {}

void PosProductDelegate::watch(QAbstractItemView* view) {
    budget_->watch(view ? view->viewport() : nullptr);
}

bool PosProductDelegate::hasWaitingTiles() const { return budget_->hasWaiting(); }

QSize PosProductDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return tile_;
}

PosProductDelegate::TileKey PosProductDelegate::tileKey(const QStyleOptionViewItem& option,
                                                       const QModelIndex& index, qreal pixelRatio,
                                                       QRgb ground) const {
    if (option.font != keyFont_ || keyFontText_.isEmpty()) {
        keyFont_ = option.font;
        keyFontText_ = option.font.key();
    }
    TileKey key;
    key.size = option.rect.size();
    key.pixelRatio = pixelRatio;
    key.direction = option.direction;
    key.ground = ground;
    key.font = keyFontText_;
    key.name = index.data(PosProductModel::NameRole).toString();
    key.price = index.data(PosProductModel::PriceRole).toString();
    key.stock = index.data(PosProductModel::StockRole).toLongLong();
    key.lowStock = index.data(PosProductModel::LowStockRole).toBool();
    key.barcode = index.data(PosProductModel::BarcodeRole).toString();
    key.meta = index.data(PosProductModel::MetaRole).toString();
    if (index.data(PosProductModel::NewRole).toBool()) {
        key.badge = index.data(PosProductModel::NewBadgeRole).toString();
    }
    key.picture = index.data(PosProductModel::ImageRole).value<QImage>().cacheKey();
    key.logo = index.data(PosProductModel::ImageIsLogoRole).toBool();
    return key;
}

QRgb PosProductDelegate::groundOf(const QPaintDevice* device) const {
    const QWidget* viewport = budget_->viewport();
    if (!viewport || device != viewport) return 0;
    const QBrush& brush = viewport->palette().brush(viewport->backgroundRole());
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) return 0;
    return brush.color().rgba();
}

void PosProductDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // The tile under the mouse is raised; it is painted as it is.
    if ((option.state & QStyle::State_MouseOver) || option.rect.isEmpty()) {
        paintTile(*painter, option, index);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QRgb ground = groundOf(painter->device());
    const TileKey key = tileKey(option, index, ratio, ground);
    if (const QPixmap* kept = keptTile(key)) {
        painter->drawPixmap(option.rect.topLeft(), *kept);
        return;
    }
    if (!budget_->admitNew(*painter, option.rect)) {
        if (ground == 0) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            paintCard(*painter, cardOf(option.rect), false);
            painter->restore();
        } else {
            // The same bare card for every waiting tile: drawn once, then copied.
            if (bareCard_.size() != option.rect.size() * ratio ||
                bareCard_.devicePixelRatio() != ratio || bareCardGround_ != ground) {
                bareCard_ = QPixmap(option.rect.size() * ratio);
                bareCard_.setDevicePixelRatio(ratio);
                bareCard_.fill(QColor::fromRgba(ground));
                bareCardGround_ = ground;
                QPainter onCard(&bareCard_);
                onCard.setRenderHint(QPainter::Antialiasing);
                paintCard(onCard, cardOf(QRect(QPoint(0, 0), option.rect.size())), false);
            }
            painter->drawPixmap(option.rect.topLeft(), bareCard_);
        }
        return;
    }
    // Painted on a clear picture; on the grid it is then laid on the grid's colour once, as the
    // grid would blend it, and shown later by a copy.
    if (ground == 0 || scratch_.size() != option.rect.size() * ratio) {
        scratch_ = QPixmap(option.rect.size() * ratio);
    }
    scratch_.setDevicePixelRatio(ratio);
    scratch_.fill(Qt::transparent);
    {
        QPainter onTile(&scratch_);
        // A picture's painter does not take the view's direction: leading text follows it.
        onTile.setLayoutDirection(option.direction);
        QStyleOptionViewItem local(option);
        local.rect = QRect(QPoint(0, 0), option.rect.size());
        paintTile(onTile, local, index);
    }
    QPixmap tile;
    if (ground == 0) {
        tile = std::exchange(scratch_, QPixmap());
    } else {
        tile = freeTile(scratch_.size());
        tile.setDevicePixelRatio(ratio);
        tile.fill(QColor::fromRgba(ground));
        QPainter(&tile).drawPixmap(0, 0, scratch_);
    }
    painter->drawPixmap(option.rect.topLeft(), tile);
    keep(key, std::move(tile));
}

namespace {

qint64 bytesOf(const QPixmap& picture) { return qint64(picture.width()) * picture.height() * 4; }

}  // namespace

const QPixmap* PosProductDelegate::keptTile(const TileKey& key) const {
    const auto found = kept_.find(key);
    if (found == kept_.end()) return nullptr;
    ages_.splice(ages_.begin(), ages_, found->age);
    return &found->picture;
}

QPixmap PosProductDelegate::makeRoom(qint64 bytes, QSize reusable) const {
    QPixmap reused;
    while (!ages_.empty() && keptBytes_ + bytes > kKeptBytes) {
        QPixmap oldest = kept_.take(ages_.back()).picture;
        ages_.pop_back();
        keptBytes_ -= bytesOf(oldest);
        if (reused.isNull() && oldest.size() == reusable) reused = std::move(oldest);
    }
    return reused;
}

QPixmap PosProductDelegate::freeTile(QSize pixels) const {
    QPixmap reused = makeRoom(qint64(pixels.width()) * pixels.height() * 4, pixels);
    return reused.isNull() ? QPixmap(pixels) : reused;
}

void PosProductDelegate::keep(const TileKey& key, QPixmap picture) const {
    if (kept_.contains(key)) return;
    (void)makeRoom(bytesOf(picture), QSize());
    keptBytes_ += bytesOf(picture);
    ages_.push_front(key);
    kept_.insert(key, Kept{std::move(picture), ages_.begin()});
}

namespace {

// Two lines of the name from `top`; a longer one ends in "…" and reads whole in the tile's tip.
void paintName(QPainter& p, const QRectF& inner, qreal top, const QString& name, const QFont& font) {
    p.setFont(font);
    p.setPen(AppColors::ink());
    const qreal line = p.fontMetrics().height();
    const QStringList lines = TableCellPainter::wrappedLines(name, font, inner.width(), 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        p.drawText(QRectF(inner.left(), top + i * line, inner.width(), line),
                   Qt::AlignLeading | Qt::AlignTop | Qt::TextSingleLine, lines.at(i));
    }
}

// A tile too short for its picture.
void paintCompact(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const TileLayout& t) {
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRectF& inner = t.inner;
    paintName(p, inner, inner.top(), index.data(PosProductModel::NameRole).toString(), t.nameFont);
    // The price and the stock at the line's start, the buttons at its end.
    p.setFont(t.chipFont);
    const QString price = index.data(PosProductModel::PriceRole).toString();
    const qreal priceWidth = std::min<qreal>(p.fontMetrics().horizontalAdvance(price) + 12, inner.width() - 30);
    chip(p, QRectF(rtl ? inner.right() - priceWidth : inner.left(), t.priceTop + 3, priceWidth, 20),
         price, AppColors::brandOrange(), 8, true);
    const qreal stockWidth = std::min(t.stockWidth, inner.width() - 30);
    const bool low = index.data(PosProductModel::LowStockRole).toBool();
    chip(p, QRectF(rtl ? inner.right() - stockWidth : inner.left(), t.stockTop + 3, stockWidth, 20),
         t.stockText, low ? AppColors::amber() : AppColors::green(), 6);
    paintAddButton(p, addButtonOf(t, rtl));
    const QRectF shortage = shortageButtonOf(t, rtl);
    p.setPen(QPen(AppColors::line(), 1.0));
    p.setBrush(AppColors::white());
    p.drawRoundedRect(shortage, 8, 8);
    MaterialIcon::paint(p, shortage.adjusted(4, 4, -4, -4), QStringLiteral("assignment_late"),
                        AppColors::brandOrange());
}

}  // namespace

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
    const QImage picture = index.data(PosProductModel::ImageRole).value<QImage>();
    const bool logo = index.data(PosProductModel::ImageIsLogoRole).toBool();
    if (layout.compact) {
        paintCompact(p, option, index, layout);
        p.restore();
        return;
    }
    if (!picture.isNull() && logo) {
        logoBox_.draw(p, image, picture.cacheKey(), [&picture](QPainter& on, const QRectF& box) {
            paintImageBox(on, box, picture, true);
        });
    } else if (!picture.isNull()) {
        paintImageBox(p, image, picture, logo);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::pageBackground());
        p.drawRoundedRect(image, 10, 10);
        MaterialIcon::paint(p,
                            image.adjusted(image.width() / 3, image.height() / 4,
                                           -image.width() / 3, -image.height() / 4),
                            QStringLiteral("inventory_2"), AppColors::muted());
    }

    p.setPen(Qt::NoPen);
    QFont font = option.font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    const bool rtl = option.direction == Qt::RightToLeft;
    const QString price = index.data(PosProductModel::PriceRole).toString();
    const qreal priceWidth = p.fontMetrics().horizontalAdvance(price) + 12;
    const QRectF priceBox(rtl ? image.right() - priceWidth - 4 : image.left() + 4, image.top() + 4,
                          priceWidth, 20);
    chip(p, priceBox, price, AppColors::brandOrange(), 8, true);
    if (index.data(PosProductModel::NewRole).toBool()) {
        const QString badge = index.data(PosProductModel::NewBadgeRole).toString();
        const qreal w = p.fontMetrics().horizontalAdvance(badge) + 12;
        const QRectF badgeBox(rtl ? image.left() + 4 : image.right() - w - 4, image.top() + 4, w,
                              20);
        chip(p, badgeBox, badge, AppColors::errorRed(), 8, true);
    }

    qreal y = image.bottom() + 6;
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(AppColors::ink());
    const QRectF nameBox(inner.left(), y, inner.width(), p.fontMetrics().height() * 2);
    // Two lines of the name; a longer one ends in "…" and reads whole in the tile's tip.
    const QStringList nameLines = TableCellPainter::wrappedLines(
        index.data(PosProductModel::NameRole).toString(), font, inner.width(), 2);
    for (qsizetype i = 0; i < nameLines.size(); ++i) {
        const QRectF lineBox(nameBox.left(), nameBox.top() + i * p.fontMetrics().height(),
                             nameBox.width(), p.fontMetrics().height());
        p.drawText(lineBox, Qt::AlignLeading | Qt::AlignTop | Qt::TextSingleLine, nameLines.at(i));
    }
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
    chip(p, startChip, stockText, low ? AppColors::amber() : AppColors::green(), 6);
    if (!barcodeText.isEmpty()) chip(p, endChip, barcodeText, AppColors::muted(), 6);

    // On the image, so it never covers the chips.
    paintAddButton(p, addButtonOf(layout, rtl));
    const QRectF shortage = shortageButtonOf(layout, rtl);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::white());
    p.drawRoundedRect(shortage, 8, 8);
    MaterialIcon::paint(p, shortage.adjusted(4, 4, -4, -4), QStringLiteral("assignment_late"),
                        AppColors::brandOrange());
    p.restore();
}

}  // namespace dovrel
