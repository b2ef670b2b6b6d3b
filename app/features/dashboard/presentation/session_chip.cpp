/*
 * Draws the work-shift chip and offers the one action that fits its state: ending an open shift or
 * starting one. The owner passes the state in through setShift, and both the painting and the menu
 * read it from there. Choosing an action only emits a signal; the chip goes on showing the old
 * state until setShift is called again. The menu must first be enabled, as clicks do nothing by
 * default.
 */
#include "features/dashboard/presentation/session_chip.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/material_icon.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace dovrel {

SessionChip::SessionChip(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("headerSessionChip"));
    setToolTip(QStringLiteral("الجلسات"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(44);
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
}

QString SessionChip::title() const {
    return open_ ? QStringLiteral("فترة عمل مفتوحة") : QStringLiteral("لا توجد فترة عمل");
}

void SessionChip::setShift(bool open, const QString& userLabel) {
    open_ = open;
    user_ = userLabel;
    update();
}

void SessionChip::openMenu() {
    if (!menuEnabled_) return;
    // An earlier menu is dropped with deleteLater, so it can finish any event it is still handling
    // before it goes.
    if (menu_) menu_->deleteLater();
    menu_ = new QMenu(this);
    // The menu deletes itself once closed, and the QPointer then turns null. That is why menu()
    // yields nothing after closing and why no later click meets a dangling pointer.
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    menu_->setObjectName(QStringLiteral("headerSessionMenu"));
    // The action is chosen when the menu is built, so a setShift call made while it is up does not
    // change the entry on show.
    if (open_) {
        QAction* end = menu_->addAction(
            MaterialIcon::icon(QStringLiteral("stop"), AppColors::errorRed(),
                               MaterialIconStyle::Rounded),
            QStringLiteral("إغلاق فترة العمل"));
        end->setObjectName(QStringLiteral("headerEndSession"));
        menu_->setProperty("tone", QStringLiteral("danger"));
        connect(end, &QAction::triggered, this, [this] {
            Q_EMIT endRequested();
        });
    } else {
        QAction* start = menu_->addAction(
            MaterialIcon::icon(QStringLiteral("play_arrow"), AppColors::green(),
                               MaterialIconStyle::Rounded),
            QStringLiteral("فتح فترة عمل"));
        start->setObjectName(QStringLiteral("headerStartSession"));
        connect(start, &QAction::triggered, this, [this] {
            Q_EMIT startRequested();
        });
    }
    // The anchor lies 4 pixels below the chip, at its right edge in a right-to-left layout and at
    // its left edge otherwise.
    menu_->popup(mapToGlobal(QPoint(layoutDirection() == Qt::RightToLeft ? width() : 0,
                                    height() + 4)));
}

void SessionChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    QPainterPath path;
    path.addRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(path, AppColors::pageBackground());
    painter.setPen(QPen(AppColors::line(), 1));
    painter.drawPath(path);

    // All parts are placed as if left to right and then mirrored here, so the offsets below count
    // from the chip's leading edge.
    const auto visual = [&](const QRect& r) {
        return QStyle::visualRect(layoutDirection(), area, r);
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(open_ ? QColor::fromRgb(0x22C55E) : QColor::fromRgb(0xF59E0B));
    painter.drawEllipse(visual(QRect(12, (area.height() - 10) / 2, 10, 10)));

    const QRect arrow(area.width() - 26, (area.height() - 16) / 2, 16, 16);
    MaterialIcon::paint(painter, visual(arrow), QStringLiteral("keyboard_arrow_down"),
                        AppColors::muted(), MaterialIconStyle::Rounded);
    // The text begins after the dot, which ends at 22, and stops 4 pixels short of the arrow. At a
    // width of 154 the arrow starts at 128, so the text gets 94 pixels from x 30.
    const QRect text(30, 4, arrow.left() - 34, area.height() - 8);
    const QFont titleFont = AppFonts::font(11, QFont::Bold);
    const QFont userFont = AppFonts::font(10);
    painter.setFont(titleFont);
    painter.setPen(AppColors::ink());
    const QRect top(text.left(), text.top(), text.width(), text.height() / 2);
    // Each line is shortened with the metrics of the font it is drawn in; measuring both with one
    // font would cut the other at the wrong place.
    painter.drawText(visual(top), Qt::AlignLeading | Qt::AlignVCenter,
                     QFontMetrics(titleFont).elidedText(title(), Qt::ElideRight, top.width()));
    painter.setFont(userFont);
    painter.setPen(AppColors::muted());
    // QRect::bottom() is the last row inside the upper half, so the two lines share one pixel row:
    // 4 to 21 and 21 to 38 in a chip 44 high.
    const QRect bottom(text.left(), top.bottom(), text.width(), text.height() / 2);
    painter.drawText(visual(bottom), Qt::AlignLeading | Qt::AlignVCenter,
                     QFontMetrics(userFont).elidedText(user_, Qt::ElideRight, bottom.width()));
}

}  // namespace dovrel
