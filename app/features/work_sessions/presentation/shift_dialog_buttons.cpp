/*
 * Builds a cancel and a confirm button and switches both between ready and busy. No click is
 * connected here: the owner reaches the buttons through the accessors and calls setBusy around its
 * work.
 */
#include "features/work_sessions/presentation/shift_dialog_buttons.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/material_icon.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace dovrel {

ShiftDialogButtons::ShiftDialogButtons(const QString& confirmText, const QString& confirmIcon,
                                       QWidget* parent)
    : QWidget(parent), confirmIcon_(confirmIcon) {
    cancel_ = new QPushButton(QStringLiteral("إلغاء"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setCursor(Qt::PointingHandCursor);
    // Push buttons in a dialog are auto-default, so a focused cancel button would take Enter. With
    // this off, Enter goes to the confirm button.
    cancel_->setAutoDefault(false);
    AppStyleSheet::setVariant(cancel_, ButtonVariant::Text);

    confirm_ = new QPushButton(confirmText, this);
    confirm_->setObjectName(QStringLiteral("confirmButton"));
    confirm_->setCursor(Qt::PointingHandCursor);
    confirm_->setDefault(true);
    confirm_->setIcon(MaterialIcon::icon(confirmIcon_, AppColors::white()));
    confirm_->setIconSize(QSize(18, 18));
    AppStyleSheet::setVariant(confirm_, ButtonVariant::Filled);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(cancel_);
    row->addWidget(confirm_);
}

void ShiftDialogButtons::setBusy(bool busy) {
    cancel_->setEnabled(!busy);
    confirm_->setEnabled(!busy);
    // The icon name is kept from construction so that setBusy(false) can bring it back. A disabled
    // default button also ignores Enter, so the keyboard can't submit twice.
    confirm_->setIcon(MaterialIcon::icon(busy ? QStringLiteral("progress_activity") : confirmIcon_,
                                         AppColors::white()));
}

}  // namespace dovrel
