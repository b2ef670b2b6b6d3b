/*
 * Lays an error icon beside a wrapping text inside a red-tinted DecoratedBox. The text label is
 * the only store of the message: setMessage() writes it and message() reads it back. The box does
 * not hide itself for an empty message; LoginScreen sets its visibility.
 */
#include "features/auth/presentation/login_error_box.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dovrel {

namespace {

// A free function because the result goes to the base class constructor, which runs before any
// member of LoginErrorBox exists.
BoxDecoration errorDecoration() {
    BoxDecoration d;
    d.fill = AppColors::withAlpha(AppColors::errorRed(), 0.08);
    d.border = AppColors::withAlpha(AppColors::errorRed(), 0.35);
    d.borderWidth = 1;
    d.radius = 12;
    return d;
}

}  // namespace

LoginErrorBox::LoginErrorBox(QWidget* parent) : DecoratedBox(errorDecoration(), parent) {
    auto* icon = new QLabel(this);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("error"), AppColors::errorRed(), 20));
    // Level with the first line of the text.
    icon->setContentsMargins(0, 3, 0, 0);

    text_ = new QLabel(this);
    // The message can be the server's own words, so markup in it is shown as typed and not
    // interpreted.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    // Lets the user select the reason with the mouse and copy it.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AppTypography::bodyMedium()
        .withWeight(600)
        .withColor(AppColors::errorRed().darker(135))
        .applyTo(text_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(icon, 0, Qt::AlignTop);
    // The stretch gives the text the width the icon leaves, and the icon stays at the top when the
    // message wraps.
    row->addWidget(text_, 1);
}

void LoginErrorBox::setMessage(const QString& message) { text_->setText(message); }

QString LoginErrorBox::message() const { return text_->text(); }

}  // namespace dovrel
