/*
 * Lays out a centred prompt with an icon, title, explanation and button, asking the user to open a
 * work shift. It connects nothing to the button; the owner reaches it through openButton() and
 * decides what a click does.
 */
#include "features/pos/presentation/shift_required_panel.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

ShiftRequiredPanel::ShiftRequiredPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shiftRequiredPanel"));
    auto* icon = new QLabel(this);
    icon->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("play_circle"), AppColors::brandOrange(), 56));
    icon->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(QStringLiteral("افتح فترة عمل للبدء بنقطة البيع"), this);
    title->setAlignment(Qt::AlignCenter);
    AppTypography::titleLarge().applyTo(title);
    auto* body = new QLabel(
        QStringLiteral("يجب فتح فترة عمل قبل بدء البيع حتى يتم تسجيل الفواتير والطباعة والحركة "
                       "اليومية بشكل صحيح."),
        this);
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    // The cap makes the text wrap into a readable block on wide windows.
    body->setMaximumWidth(460);
    open_ = new QPushButton(QStringLiteral("فتح فترة العمل"), this);
    open_->setObjectName(QStringLiteral("openShiftButton"));
    open_->setIcon(MaterialIcon::icon(QStringLiteral("play_arrow"), AppColors::white()));

    auto* column = new QVBoxLayout(this);
    // This stretch and the one at the end share the spare height, which keeps the content
    // vertically centred.
    column->addStretch();
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
    // A wrapped label placed with an alignment keeps its one-line height and is cut off; a row
    // with stretches centres it and lets it take the height its width needs.
    auto* bodyRow = new QHBoxLayout;
    bodyRow->addStretch();
    // The factor of 1 serves the text first, up to its cap: a row 1000 wide gives it 460 and
    // leaves 540 for the two sides.
    bodyRow->addWidget(body, 1);
    bodyRow->addStretch();
    column->addLayout(bodyRow);
    column->addSpacing(8);
    column->addWidget(open_, 0, Qt::AlignHCenter);
    column->addStretch();
}

}  // namespace dovrel
