/*
 * Paints products as cards in an item view and turns clicks on them into signals. Each finished
 * card is kept as a picture under its product id, with a text of everything it shows; paint()
 * reuses the picture while that text is unchanged. New pictures are rationed by a paint budget,
 * and a card that has to wait shows an empty frame meanwhile. Painting and mouse handling take the
 * checkbox and menu places from the same two functions, so what is drawn and what is clickable
 * agree.
 */
#include "features/products/presentation/product_card_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "features/products/presentation/product_tile_painting.h"
#include "features/products/presentation/products_list_model.h"
#include "shared/widgets/paint_budget.h"
#include "shared/widgets/table_cell_painter.h"

#include <algorithm>
#include <memory>

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QToolTip>

namespace dovrel {

namespace P = ProductTilePainting;
using M = ProductsListModel;

namespace {

// Half the spacing is taken off each side of the cell, so two neighbouring cards stand a full
// kSpacing apart.
QRectF cardOf(const QRect& cell) {
    const qreal half = ProductCardDelegate::kSpacing / 2.0;
    return QRectF(cell).adjusted(half, half, -half, -half);
}

}  // namespace

ProductCardDelegate::ProductCardDelegate(QObject* parent)
    : QStyledItemDelegate(parent), budget_(new PaintBudget(kNewCardsPerPaint, this)) {}

// The watched viewport also sets the size of the picture cache, in holdTwoScreens(); without one
// the cache keeps its present limit.
void ProductCardDelegate::watch(QWidget* viewport) { budget_->watch(viewport); }

bool ProductCardDelegate::hasWaitingCards() const { return budget_->hasWaiting(); }

// Already mirrored for right-to-left, as menuRect() is, so callers must not mirror the result
// again.
QRect ProductCardDelegate::checkboxRect(const QRect& cell, bool rtl) {
    const QRectF c = cardOf(cell);
    return P::mirrored(QRectF(c.left() + 12, c.top() + 12, 20, 20), c, rtl).toRect();
}

QRect ProductCardDelegate::menuRect(const QRect& cell, bool rtl) {
    const QRectF c = cardOf(cell);
    return P::mirrored(QRectF(c.right() - 34, c.bottom() - 32, 28, 28), c, rtl).toRect();
}

QSize ProductCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return cell_;
}

// Joins all that decides a card's look into one text, for comparison with the kept picture.
// Whatever paintCard() or frameOf() reads must be listed here too, or a change to it would leave
// the old picture on screen. The image counts by its cache key, which changes with its content, so
// no pixels are compared.
QString ProductCardDelegate::lookOf(const QStyleOptionViewItem& option, const QModelIndex& index,
                                    qreal pixelRatio) {
    // A control character between the parts keeps them apart: without it a price of 1 with stock
    // 25 and a price of 12 with stock 5 would read the same.
    const QChar separator(0x1F);
    return QStringList{QString::number(option.rect.width()), QString::number(option.rect.height()),
                       QString::number(pixelRatio), QString::number(int(option.direction)),
                       option.font.key(), index.data(M::DisplayNameRole).toString(),
                       index.data(M::PriceRole).toString(),
                       QString::number(index.data(M::StockRole).toLongLong()),
                       QString::number(index.data(M::LowStockRole).toBool()),
                       QString::number(index.data(M::NewRole).toBool()),
                       QString::number(index.data(M::ActiveRole).toBool()),
                       QString::number(index.data(M::SelectedRole).toBool()),
                       index.data(M::CardCategoryRole).toString(),
                       index.data(M::BarcodeRole).toString(),
                       QString::number(index.data(M::ImageRole).value<QImage>().cacheKey()),
                       QString::number(index.data(M::ImageIsLogoRole).toBool())}
        .join(separator);
}

void ProductCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    if (option.rect.isEmpty()) return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QString product = index.data(M::ProductIdRole).toString();
    QString shows = lookOf(option, index, ratio);
    // Keyed by product id, not row, so a card that moves to another row keeps its picture.
    if (const Painted* kept = painted_.object(product); kept && kept->shows == shows) {
        painter->drawPixmap(option.rect.topLeft(), kept->card);
        return;
    }
    const bool selected = index.data(M::SelectedRole).toBool();
    const QPixmap& frame = frameOf(option.rect.size(), ratio, selected);
    if (!budget_->admitNew(*painter, option.rect)) {
        // Its frame holds the card's place until a later turn paints it.
        painter->drawPixmap(option.rect.topLeft(), frame);
        return;
    }
    // A card whose product changed replaces its old picture.
    auto painted = std::make_unique<Painted>(Painted{std::move(shows), frame});
    {
        // The enclosing block ends this painter before the picture is drawn to the view and handed
        // to the cache.
        QPainter onCard(&painted->card);
        // A picture's painter does not take the view's direction: leading text follows it.
        onCard.setLayoutDirection(option.direction);
        QStyleOptionViewItem local(option);
        // The picture has its own origin: a cell at (300, 200) in the view is painted at (0, 0)
        // here.
        local.rect = QRect(QPoint(0, 0), option.rect.size());
        paintCard(onCard, local, index);
    }
    painter->drawPixmap(option.rect.topLeft(), painted->card);
    // Counts four bytes a pixel in kilobytes, in device pixels: a 200 by 250 cell costs 195 at
    // ratio 1 and 781 at ratio 2. The minimum of 1 keeps tiny cards from being free.
    const int kilobytes =
        std::max(1, int(painted->card.width()) * painted->card.height() * 4 / 1024);
    // The limit is raised before the insert, because the cache deletes an object at once when its
    // cost exceeds the limit. The insert also takes ownership, so the card is drawn before it.
    holdTwoScreens(ratio);
    painted_.insert(product, painted.release(), kilobytes);
}

// Makes room for two viewports of pixels: 1920 by 1080 at ratio 1 needs 16200 kilobytes. The limit
// only grows, so shrinking the window drops no cards.
void ProductCardDelegate::holdTwoScreens(qreal pixelRatio) const {
    const QWidget* viewport = budget_->viewport();
    if (!viewport) return;
    const qreal pixels = viewport->width() * viewport->height() * pixelRatio * pixelRatio;
    const auto twoScreens = qsizetype(2 * pixels * 4 / 1024);
    if (twoScreens > painted_.maxCost()) painted_.setMaxCost(twoScreens);
}

// Keeps one frame for unselected and one for selected cards, repainted when the cell size or pixel
// ratio differs. The reference points into that slot, so a later call for the same state may
// change what it shows.
const QPixmap& ProductCardDelegate::frameOf(QSize cell, qreal pixelRatio, bool selected) const {
    QPixmap& frame = frames_[selected ? 1 : 0];
    // Rounding matters at fractional ratios: a width of 201 at 1.25 is stored as 251 pixels, which
    // reads back as 200.8 and rounds to 201.
    if (frame.deviceIndependentSize().toSize() == cell && frame.devicePixelRatio() == pixelRatio) {
        return frame;
    }
    frame = QPixmap(cell * pixelRatio);
    frame.setDevicePixelRatio(pixelRatio);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF c = cardOf(QRect(QPoint(0, 0), cell));
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::shadow());
    // Drawn first and 2 lower, so the white card covers all of the shadow but its lower edge.
    p.drawRoundedRect(c.translated(0, 2), 14, 14);
    p.setPen(QPen(selected ? AppColors::brandOrange() : AppColors::line(), 1.0));
    p.setBrush(AppColors::white());
    p.drawRoundedRect(c, 14, 14);
    return frame;
}

// Lays the card out from top to bottom: image, two lines of name, category with stock, barcode
// with menu. Places are worked out left to right and mirrored by at() just before drawing; y moves
// down row by row.
void ProductCardDelegate::paintCard(QPainter& p, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRectF c = cardOf(option.rect);
    const bool selected = index.data(M::SelectedRole).toBool();
    const QRectF inner = c.adjusted(8, 8, -8, -8);
    const auto at = [&](const QRectF& r) { return P::mirrored(r, c, rtl); };

    QFont font = option.font;
    font.setPixelSize(13);
    font.setBold(true);
    const qreal nameHeight = QFontMetricsF(font).height() * 2;
    // The height kept for everything under the image. With a line height of 17 the name takes 34
    // and the sum is 96, so an inner height of 200 leaves 104 for the image, which never gets less
    // than 30.
    const qreal below = 6 + nameHeight + 4 + 22 + 4 + 26;
    const QRectF image(inner.left(), inner.top(), inner.width(),
                       std::max<qreal>(30, inner.height() - below));
    const QImage picture = index.data(M::ImageRole).value<QImage>();
    if (index.data(M::ImageIsLogoRole).toBool()) {
        logoBox_.draw(p, image, picture.cacheKey(), [&picture](QPainter& on, const QRectF& box) {
            P::picture(on, box, picture, true, 10);
        });
    } else {
        P::picture(p, image, picture, false, 10);
    }

    QFont small = option.font;
    small.setPixelSize(11);
    small.setBold(true);
    // Set before the pills are measured, since pillWidth() works from the painter.
    p.setFont(small);
    const QString price = index.data(M::PriceRole).toString();
    // The limit leaves room for the checkbox in the opposite corner: it ends 24 from the image's
    // edge, while the widest price pill starts at 36.
    const qreal priceWidth = std::min(P::pillWidth(p, price), image.width() - 40);
    P::pill(p, at(QRectF(image.right() - priceWidth - 4, image.top() + 4, priceWidth, 22)), price,
            AppColors::brandOrange(), false);
    if (index.data(M::NewRole).toBool()) {
        const QString text = QStringLiteral("جديد");
        const qreal w = P::pillWidth(p, text);
        P::pill(p, at(QRectF(image.left() + 4, image.bottom() - 26, w, 22)), text,
                AppColors::errorRed(), true);
    }
    // Painted after the image, which would otherwise cover it.
    TableCellPainter::paintCheckBox(p, checkboxRect(option.rect, rtl), selected);

    qreal y = image.bottom() + 6;
    p.setFont(font);
    p.setPen(AppColors::ink());
    const QRectF name = at(QRectF(inner.left(), y, inner.width(), nameHeight));
    // Cut to the width of two lines less 8, because wrapping at words leaves part of the first
    // line unused. An inner width of 160 allows 312.
    const QString nameText = QFontMetricsF(font).elidedText(
        index.data(M::DisplayNameRole).toString(), Qt::ElideRight, inner.width() * 2 - 8);
    p.drawText(name, Qt::AlignLeading | Qt::AlignTop | Qt::TextWordWrap, nameText);
    y += nameHeight + 4;

    p.setFont(small);
    const QString stock = QString::number(index.data(M::StockRole).toLongLong());
    // The extra 18 makes room for the icon. The pill is drawn without text, as the icon and the
    // figure are placed inside it separately below.
    const qreal stockWidth = P::pillWidth(p, stock) + 18;
    const QRectF stockBox(inner.right() - stockWidth, y, stockWidth, 22);
    const QColor stockColor =
        index.data(M::LowStockRole).toBool() ? AppColors::errorRed() : AppColors::green();
    P::pill(p, at(stockBox), QString(), stockColor, false);
    p.setPen(stockColor);
    const QRectF stockIcon(stockBox.left() + 6, y + 4, 14, 14);
    MaterialIcon::paint(p, at(stockIcon), QStringLiteral("inventory_2"), stockColor);
    p.drawText(at(QRectF(stockIcon.right() + 2, y, stockBox.right() - stockIcon.right() - 6, 22)),
               Qt::AlignCenter, stock);
    QFont meta = option.font;
    meta.setPixelSize(11);
    p.setFont(meta);
    p.setPen(AppColors::muted());
    // The category gets what the stock pill leaves, less a gap of 6, and is shortened to fit.
    const qreal metaWidth = stockBox.left() - 6 - inner.left();
    p.drawText(at(QRectF(inner.left(), y, metaWidth, 22)), Qt::AlignLeading | Qt::AlignVCenter,
               p.fontMetrics().elidedText(index.data(M::CardCategoryRole).toString(),
                                          Qt::ElideRight, int(metaWidth)));
    y += 26;

    // The 36 keeps the barcode clear of the menu button, which starts 26 from the inner right
    // edge. A stopped product's pill stands between them and takes its width and 4 more from the
    // barcode.
    qreal barcodeWidth = inner.width() - 36;
    if (!index.data(M::ActiveRole).toBool()) {
        p.setFont(small);
        const QString stopped = QStringLiteral("موقوف");
        const qreal w = P::pillWidth(p, stopped);
        const qreal stoppedEnd = inner.right() - 34;
        P::pill(p, at(QRectF(stoppedEnd - w, y, w, 22)), stopped, AppColors::muted(), false);
        barcodeWidth -= w + 4;
    }
    p.setFont(meta);
    p.setPen(AppColors::muted());
    p.drawText(at(QRectF(inner.left(), y, barcodeWidth, 22)), Qt::AlignLeading | Qt::AlignVCenter,
               p.fontMetrics().elidedText(index.data(M::BarcodeRole).toString(), Qt::ElideRight,
                                          int(barcodeWidth)));
    // The icon is 20 wide inside a 28 wide clickable area.
    MaterialIcon::paint(p, QRectF(menuRect(option.rect, rtl)).adjusted(4, 4, -4, -4),
                        QStringLiteral("more_vert"), AppColors::ink());
    p.restore();
}

// Acts on the release of the left button and leaves other events to the view. The checkbox is
// tested first, then the menu; any other point of the cell, the spacing around the card included,
// opens the product.
bool ProductCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const bool rtl = option.direction == Qt::RightToLeft;
    const QPoint at = mouse->position().toPoint();
    // The margin of 6 widens the 20 wide box to a 32 wide target, so a near miss does not open the
    // product.
    if (checkboxRect(option.rect, rtl).adjusted(-6, -6, 6, 6).contains(at)) {
        Q_EMIT selectionToggled(index.row());
    } else if (const QRect menu = menuRect(option.rect, rtl); menu.contains(at)) {
        Q_EMIT menuRequested(index.row(), menu.bottomLeft());
    } else {
        Q_EMIT opened(index.row());
    }
    return true;
}

// The menu icon has its own tooltip; elsewhere on the cell the base class decides what to show.
bool ProductCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (menuRect(option.rect, option.direction == Qt::RightToLeft).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QStringLiteral("إجراءات المنتج"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace dovrel
