#include "features/auth/presentation/login_field.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dovrel {

LoginField::LoginField(const QString& label, const QString& iconName, QWidget* parent)
    : QWidget(parent) {
    auto* caption = new QLabel(label, this);
    caption->setTextFormat(Qt::PlainText);
    AppTypography::labelLarge().applyTo(caption);

    edit_ = new QLineEdit(this);
    edit_->setMinimumHeight(46);
    edit_->addAction(MaterialIcon::icon(iconName, AppColors::muted()), QLineEdit::LeadingPosition);
    caption->setBuddy(edit_);

    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    AppTypography::bodySmall().withColor(AppColors::errorRed()).applyTo(message_);
    message_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(caption);
    column->addWidget(edit_);
    column->addWidget(message_);
}

void LoginField::setError(const std::optional<QString>& message) {
    error_ = message;
    message_->setText(message.value_or(QString()));
    message_->setVisible(message.has_value());
    AppStyleSheet::setError(edit_, message.has_value());
}

}  // namespace dovrel
