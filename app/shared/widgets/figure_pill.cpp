#include "shared/widgets/figure_pill.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace dovrel {

FigurePill::FigurePill(const QString& icon, const QString& label, const QColor& color,
                       Arrangement arrangement, QWidget* parent)
    : QWidget(parent), iconName_(icon), color_(color), arrangement_(arrangement) {
    const bool stacked = arrangement == Arrangement::Stacked;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(stacked ? 14 : 12, stacked ? 8 : 5, stacked ? 14 : 12,
                            stacked ? 8 : 5);
    row->setSpacing(stacked ? 10 : 6);
    icon_ = new QLabel(this);
    icon_->setVisible(!icon.isEmpty());
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    label_ = styledLabel(label,
                         (stacked ? AppTypography::labelSmall() : AppTypography::labelMedium())
                             .withColor(AppColors::muted()),
                         this);
    label_->setVisible(!label.isEmpty());
    value_ = styledLabel(QStringLiteral("0"), AppTypography::titleSmall(), this);
    value_->setObjectName(QStringLiteral("figureValue"));
    if (stacked) {
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(label_);
        texts->addWidget(value_);
        row->addLayout(texts, 1);
    } else {
        row->addWidget(label_);
        row->addWidget(value_, 1);
    }
    setSizePolicy(stacked ? QSizePolicy::Preferred : QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyColor();
}

void FigurePill::setValue(const QString& text) { value_->setText(text); }

void FigurePill::setValue(const QString& text, const QColor& color) {
    value_->setText(text);
    if (color == color_) return;
    color_ = color;
    applyColor();
    update();
}

QString FigurePill::valueText() const { return value_->text(); }

void FigurePill::reserveValueWidth(const QString& widest) {
    value_->ensurePolished();
    value_->setMinimumWidth(QFontMetrics(value_->font()).horizontalAdvance(widest) + 8);
}

QString FigurePill::label() const { return label_->text(); }

void FigurePill::applyColor() {
    const bool stacked = arrangement_ == Arrangement::Stacked;
    if (!iconName_.isEmpty()) {
        icon_->setPixmap(MaterialIcon::pixmap(iconName_, color_, stacked ? 22 : 18));
    }
    (stacked ? AppTypography::titleMedium() : AppTypography::titleSmall())
        .withWeight(QFont::ExtraBold)
        .withColor(color_)
        .applyTo(value_);
}

void FigurePill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::withAlpha(color_, 0.30), 1));
    painter.setBrush(AppColors::withAlpha(color_, 0.08));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = arrangement_ == Arrangement::Stacked ? 14 : box.height() / 2;
    painter.drawRoundedRect(box, radius, radius);
}

}  // namespace dovrel
