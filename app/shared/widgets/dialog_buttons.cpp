/*
 * Builds a hidden notice line above a row with the cancel and confirm buttons. It connects neither
 * button: the owning dialog reaches them through the getters and decides what they do.
 */
#include "shared/widgets/dialog_buttons.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

DialogButtons::DialogButtons(const QString& confirmText, QWidget* parent) : QWidget(parent) {
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("dialogNotice"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    AppTypography::bodyMedium().withColor(AppColors::errorRed()).withWeight(QFont::Bold).applyTo(
        notice_);
    notice_->hide();

    cancel_ = new QPushButton(QStringLiteral("إلغاء"), this);
    cancel_->setObjectName(QStringLiteral("dialogCancel"));
    confirm_ = new QPushButton(confirmText, this);
    confirm_->setObjectName(QStringLiteral("dialogConfirm"));
    // Makes Enter in the dialog press the confirm button.
    confirm_->setDefault(true);
    AppStyleSheet::setVariant(confirm_, ButtonVariant::Filled);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(cancel_);
    row->addWidget(confirm_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(notice_);
    column->addLayout(row);
}

void DialogButtons::setNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

// Asks isHidden rather than isVisible, because a notice set before the dialog is shown is not
// visible yet but has not been hidden either, and its text must still be returned.
QString DialogButtons::notice() const { return notice_->isHidden() ? QString() : notice_->text(); }

}  // namespace dovrel
