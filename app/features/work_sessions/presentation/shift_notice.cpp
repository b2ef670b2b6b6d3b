#include "features/work_sessions/presentation/shift_notice.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/decorated_box.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dovrel {

ShiftNotice::ShiftNotice(QWidget* parent) : QWidget(parent) {
    BoxDecoration decoration;
    decoration.fill = AppColors::withAlpha(AppColors::errorRed(), 0.08);
    decoration.border = AppColors::withAlpha(AppColors::errorRed(), 0.3);
    decoration.borderWidth = 1;
    decoration.radius = 10;
    auto* box = new DecoratedBox(decoration, this);

    auto* icon = new QLabel(box);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("error"), AppColors::errorRed(), 18));
    icon->setFixedSize(18, 18);
    text_ = new QLabel(box);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    AppTypography::bodyMedium().withColor(AppColors::errorRed()).applyTo(text_);

    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text_, 1);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);

    timer_.setSingleShot(true);
    timer_.setInterval(durationMs);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void ShiftNotice::showMessage(const QString& message) {
    text_->setText(message);
    show();
    timer_.start();
}

QString ShiftNotice::message() const { return isHidden() ? QString() : text_->text(); }

}  // namespace dovrel
