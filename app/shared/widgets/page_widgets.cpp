/*
 * Builds the small widgets that pages share, each with its look already set, and formats a time
 * for use inside running text. Each widget belongs to the parent passed in, or to the caller when
 * that is null.
 */
#include "shared/widgets/page_widgets.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/shown_time.h"
#include "shared/widgets/captioned_field.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace dovrel {

QPushButton* iconButton(const QString& text, const QString& icon, ButtonVariant variant,
                        QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // The icon is white only on the filled variant; the others get the brand colour.
    button->setIcon(MaterialIcon::icon(
        icon, variant == ButtonVariant::Filled ? AppColors::white() : AppColors::brandOrange()));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    AppStyleSheet::setVariant(button, variant);
    return button;
}

QLabel* emptyStateLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label =
        styledLabel(text, AppTypography::bodyMedium().withColor(AppColors::muted()), parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QListView* cardListView(const QString& objectName, QWidget* parent) {
    auto* list = new QListView(parent);
    list->setObjectName(objectName);
    list->setFrameShape(QFrame::NoFrame);
    // The view measures one item and uses its size for the rest, so a delegate here must give each
    // row the same height.
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // Without tracking, mouse moves reach the view only while a button is held, and hover effects
    // would lag.
    list->setMouseTracking(true);
    // Lets the background of the page show between the cards.
    list->viewport()->setAutoFillBackground(false);
    return list;
}

// The text is wrapped in U+2067 and U+2069, a right-to-left isolate and its end, so the string is
// two characters longer than what shownTime() returns; code that compares or parses it must allow
// for them.
QString dateTimeText(TimePoint time) {
    // Read right to left as a whole, date first and the Arabic day period last, in any line.
    return QChar(0x2067) + shownTime(time, ShownForm::documentTime) + QChar(0x2069);
}

}  // namespace dovrel
