/*
 * Keeps a card's value, its font and its icon in step by changing them in one method, setValue.
 * The constructor builds the labels and ends in that method with a placeholder "0", so the first
 * look and later ones come from the same code. The icon's name is kept because a tinted pixmap is
 * painted anew for each colour.
 */
#include "features/daily_summary/presentation/summary_figure_card.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace dovrel {

namespace {

QPixmap tintedIcon(const QString& name, const QColor& color) {
    QPixmap box(36, 36);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::withAlpha(color, 0.12));
    painter.drawRoundedRect(QRectF(0, 0, 36, 36), 10, 10);
    // (36 - 20) / 2 = 8 centres the 20 px icon in the box.
    painter.drawPixmap(8, 8, MaterialIcon::pixmap(name, color, 20));
    return box;
}

}  // namespace

SummaryFigureCard::SummaryFigureCard(const QString& title, const QString& icon, QWidget* parent)
    : AppSurface(new QWidget, QMargins(14, 12, 14, 12), parent), iconName_(icon) {
    auto* column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    icon_ = new QLabel(child());
    top->addWidget(icon_);
    auto* caption = styledLabel(title, AppTypography::labelLarge().withColor(AppColors::muted()), child());
    top->addWidget(caption, 1);
    column->addLayout(top);
    value_ = styledLabel(QStringLiteral("0"), AppTypography::titleLarge(), child());
    value_->setObjectName(QStringLiteral("figureValue"));
    column->addWidget(value_);
    // Must stay last: setValue uses both icon_ and value_.
    setValue(QStringLiteral("0"), AppColors::ink());
}

void SummaryFigureCard::setValue(const QString& text, const QColor& color) {
    value_->setText(text);
    AppTypography::titleLarge().withColor(color).applyTo(value_);
    // The weight is changed on a copy of the label's font, so it takes effect only through
    // setFont, and it must follow applyTo to build on that style.
    QFont heavy = value_->font();
    heavy.setWeight(QFont::ExtraBold);
    value_->setFont(heavy);
    icon_->setPixmap(tintedIcon(iconName_, color));
}

QString SummaryFigureCard::valueText() const { return value_->text(); }

}  // namespace dovrel
