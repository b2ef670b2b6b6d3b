/*
 * Paints a product row straight from model roles and turns mouse releases and tooltip requests on
 * it into signals or tooltips. No child widgets exist: checkboxRect and actionRect give the places
 * of the controls both for drawing and for hit testing, so a change there moves the picture and
 * the click target together. Positions are calculated from left to right inside the card and then
 * passed through P::mirrored with the row's direction. Actions travel as ints that follow the
 * order of ProductRowAction.
 */
#include "features/products/presentation/product_row_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "features/products/presentation/product_row_action.h"
#include "features/products/presentation/product_tile_painting.h"
#include "features/products/presentation/products_list_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace dovrel {

namespace P = ProductTilePainting;
using M = ProductsListModel;

namespace {

constexpr int kIcon = 32;
// Five steps of 32 plus 12 give 172 pixels, which paint reserves at the end of the card.
constexpr int kActionsWidth = productRowActionCount * kIcon + 12;

// The texts are indexed by action, so their order must match ProductRowAction and the argument
// must lie between 0 and productRowActionCount - 1. iconName has the same rule, and a new action
// needs an entry in both.
const QString& tooltip(int action) {
    static const QString texts[] = {QStringLiteral("تعديل"), QStringLiteral("نسخ"),
                                    QStringLiteral("باركود"), QStringLiteral("الرصيد"),
                                    QStringLiteral("حذف")};
    return texts[action];
}

const char* iconName(int action) {
    static const char* names[] = {"edit", "content_copy", "qr_code_2", "inventory", "delete"};
    return names[action];
}

// Insets the row so neighbouring cards have a gap; a 72 pixel row leaves a card 66 pixels high.
QRectF card(const QRect& rect) { return QRectF(rect).adjusted(4, 3, -4, -3); }

}  // namespace

QRect ProductRowDelegate::checkboxRect(const QRect& rect, bool rtl) {
    const QRectF c = card(rect);
    return P::mirrored(QRectF(c.left() + 12, c.center().y() - 10, 20, 20), c, rtl).toRect();
}

// Each target is 28 pixels wide in a step of 32, leaving 4 pixels between them. The first starts
// 168 pixels before the card's end and the fifth stops 12 before it.
QRect ProductRowDelegate::actionRect(const QRect& rect, int action, bool rtl) {
    const QRectF c = card(rect);
    const qreal start = c.right() - kActionsWidth + 4;
    return P::mirrored(QRectF(start + action * kIcon, c.center().y() - 14, 28, 28), c, rtl)
        .toRect();
}

QSize ProductRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Falls back to a width of 900 when the option carries no usable rectangle.
    return {option.rect.width() > 0 ? option.rect.width() : 900, kHeight};
}

void ProductRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QPainter& p = *painter;
    // The view can hand the same painter to one row after another, so pen, brush, font and render
    // hints are restored at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRectF c = card(option.rect);
    const bool selected = index.data(M::SelectedRole).toBool();
    p.setPen(QPen(selected ? AppColors::brandOrange() : AppColors::line(), 1.0));
    p.setBrush(selected ? AppColors::withAlpha(AppColors::brandOrange(), 0.08)
                        : AppColors::white());
    p.drawRoundedRect(c, 14, 14);
    const auto at = [&](qreal x, qreal y, qreal w, qreal h) {
        return P::mirrored(QRectF(x, y, w, h), c, rtl);
    };

    TableCellPainter::paintCheckBox(p, checkboxRect(option.rect, rtl), selected);
    P::picture(p, at(c.left() + 44, c.center().y() - 24, 48, 48),
               index.data(M::ImageRole).value<QImage>(), index.data(M::ImageIsLogoRole).toBool(),
               10);

    // From the end: actions, status badge, stock pill, price; the name takes the rest.
    const qreal actionsStart = c.right() - kActionsWidth;
    // In a 900 pixel row the card spans 4 to 896, so the actions start at 724, the badge at 640,
    // the stock pill at 564 and the price at 414. The text starts at 114 and gets 414 - 10 - 114 =
    // 290 pixels. In narrow rows it keeps at least 60, even if it then runs under the price.
    const qreal badgeStart = actionsStart - 84;
    const qreal stockStart = badgeStart - 76;
    const qreal priceStart = stockStart - 150;
    const qreal textStart = c.left() + 110;
    const qreal textWidth = std::max<qreal>(60, priceStart - 10 - textStart);

    QFont font = option.font;
    font.setPixelSize(14);
    font.setBold(true);
    // The font has to be set on the painter before eliding, because p.fontMetrics() measures with
    // the painter's current font.
    p.setFont(font);
    p.setPen(AppColors::ink());
    const QRectF name = at(textStart, c.top() + 8, textWidth, 24);
    p.drawText(name, Qt::AlignLeading | Qt::AlignVCenter,
               p.fontMetrics().elidedText(index.data(M::NameArRole).toString(), Qt::ElideRight,
                                          int(textWidth)));
    font.setPixelSize(11);
    font.setBold(false);
    p.setFont(font);
    qreal x = textStart;
    for (int role : {int(M::SkuRole), int(M::CategoryLabelRole), int(M::BarcodeRole)}) {
        const QString text = index.data(role).toString();
        // A chip gets its own width or what is left of the text area. With 290 pixels from 114,
        // chips of 120 and 100 bring x to 346, leaving 58 for the third. Below 24 pixels the loop
        // ends, so the later chips are left out too.
        const qreal w = std::min(P::pillWidth(p, text), textStart + textWidth - x);
        if (w < 24) break;
        P::pill(p, at(x, c.top() + 38, w, 20), text, AppColors::muted(), false);
        x += w + 6;
    }

    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(AppColors::ink());
    p.drawText(at(priceStart, c.top(), 140, c.height()), Qt::AlignCenter,
               p.fontMetrics().elidedText(index.data(M::PriceRole).toString(), Qt::ElideRight,
                                          140));
    font.setPixelSize(12);
    p.setFont(font);
    const bool low = index.data(M::LowStockRole).toBool();
    P::pill(p, at(stockStart, c.center().y() - 13, 66, 26),
            QString::number(index.data(M::StockRole).toLongLong()),
            low ? AppColors::errorRed() : AppColors::green(), false);
    const bool active = index.data(M::ActiveRole).toBool();
    // Inactive wins over low stock: a stopped product with little stock has a muted badge while
    // its stock pill is still red.
    const QString status = !active ? QStringLiteral("موقوف")
                           : low   ? QStringLiteral("منخفض")
                                   : QStringLiteral("نشط");
    const QColor tone = !active ? AppColors::muted() : low ? AppColors::errorRed() : AppColors::green();
    P::pill(p, at(badgeStart, c.center().y() - 13, 76, 26), status, tone, false);

    for (int a = 0; a < productRowActionCount; ++a) {
        const QColor color = a == int(ProductRowAction::Delete) ? AppColors::errorRed()
                                                                 : AppColors::ink();
        // The icon is drawn 4 pixels inside its target on each side, so the clickable area is
        // larger than the glyph.
        MaterialIcon::paint(p, QRectF(actionRect(option.rect, a, rtl)).adjusted(4, 4, -4, -4),
                            QLatin1String(iconName(a)), color);
    }
    p.restore();
}

// Acts on the release of the left button and leaves other events unhandled. The checkbox is tested
// first, then the actions, and whatever remains opens the row, including the gaps between icons.
// One release therefore emits exactly one signal.
bool ProductRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const bool rtl = option.direction == Qt::RightToLeft;
    const QPoint at = mouse->position().toPoint();
    // Widens the 20 pixel checkbox to a 32 pixel target, so a near miss does not open the product.
    if (checkboxRect(option.rect, rtl).adjusted(-6, -6, 6, 6).contains(at)) {
        Q_EMIT selectionToggled(index.row());
        return true;
    }
    for (int a = 0; a < productRowActionCount; ++a) {
        if (actionRect(option.rect, a, rtl).contains(at)) {
            Q_EMIT actionTriggered(index.row(), a);
            return true;
        }
    }
    Q_EMIT opened(index.row());
    return true;
}

bool ProductRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    const bool rtl = option.direction == Qt::RightToLeft;
    for (int a = 0; a < productRowActionCount; ++a) {
        if (actionRect(option.rect, a, rtl).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), tooltip(a), view);
            return true;
        }
    }
    // Away from the icons the base class decides, which shows the index's own tooltip if the model
    // supplies one.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace dovrel
