/*
 * Draws a rounded, tinted ground and lays an icon, a label and a value over it. The look is chosen
 * or handed in at construction and then kept, while the colour may change with the value. Icon and
 * value take the colour through applyColor, whereas ground and border take it at each paint, so a
 * change of colour has to refresh both.
 */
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

FigurePill::Look FigurePill::lookOf(Arrangement arrangement) {
    Look look;
    if (arrangement == Arrangement::Stacked) {
        look.margins = QMargins(14, 8, 14, 8);
        look.spacing = 10;
        look.label = AppTypography::labelSmall().withColor(AppColors::muted());
        look.value = AppTypography::titleMedium().withWeight(QFont::ExtraBold);
        look.iconSize = 22;
        look.radius = 14;
    } else {
        look.margins = QMargins(12, 5, 12, 5);
        look.spacing = 6;
        look.label = AppTypography::labelMedium().withColor(AppColors::muted());
        look.value = AppTypography::titleSmall().withWeight(QFont::ExtraBold);
        look.iconSize = 18;
    }
    return look;
}

FigurePill::FigurePill(const QString& icon, const QString& label, const QColor& color,
                       Arrangement arrangement, QWidget* parent)
    : FigurePill(icon, label, color, arrangement, lookOf(arrangement), parent) {}

FigurePill::FigurePill(const QString& icon, const QString& label, const QColor& color,
                       Arrangement arrangement, const Look& look, QWidget* parent)
    : QWidget(parent), iconName_(icon), color_(color), arrangement_(arrangement), look_(look) {
    const bool stacked = arrangement == Arrangement::Stacked;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look.margins);
    row->setSpacing(look.spacing);
    icon_ = new QLabel(this);
    // The icon and label widgets exist even when empty and are only hidden, so setLabel can bring
    // a label in later.
    icon_->setVisible(!icon.isEmpty());
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    label_ = styledLabel(label, look.label, this);
    label_->setVisible(!label.isEmpty());
    // The style given here is provisional: applyColor at the end of the constructor puts on the
    // look's own value style.
    value_ = styledLabel(QStringLiteral("0"), AppTypography::titleSmall(), this);
    value_->setObjectName(QStringLiteral("figureValue"));
    if (stacked) {
        auto* texts = new QVBoxLayout;
        texts->setSpacing(look.textSpacing);
        if (look.valueOverLabel) {
            value_->setAlignment(Qt::AlignCenter);
            label_->setAlignment(Qt::AlignCenter);
            texts->addWidget(value_);
            texts->addWidget(label_);
        } else {
            texts->addWidget(label_);
            texts->addWidget(value_);
        }
        row->addLayout(texts, 1);
    } else {
        row->addWidget(label_);
        row->addWidget(value_, 1);
    }
    // Inline, the pill grows no wider than its size hint; stacked, it may take spare width.
    setSizePolicy(stacked ? QSizePolicy::Preferred : QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyColor();
}

void FigurePill::setValue(const QString& text) { value_->setText(text); }

void FigurePill::setValue(const QString& text, const QColor& color) {
    value_->setText(text);
    // An unchanged colour skips rendering the icon and restyling the value again.
    if (color == color_) return;
    color_ = color;
    applyColor();
    update();
}

QString FigurePill::valueText() const { return value_->text(); }

void FigurePill::reserveValueWidth(const QString& widest) {
    // A style sheet may change the label's font only when it is polished, so that is forced before
    // measuring.
    value_->ensurePolished();
    value_->setMinimumWidth(QFontMetrics(value_->font()).horizontalAdvance(widest) + 8);
}

QString FigurePill::label() const { return label_->text(); }

void FigurePill::setLabel(const QString& text) {
    label_->setText(text);
    label_->setVisible(!text.isEmpty());
}

void FigurePill::applyColor() {
    if (!iconName_.isEmpty()) {
        icon_->setPixmap(MaterialIcon::pixmap(iconName_, color_, look_.iconSize));
    }
    look_.value.withColor(color_).applyTo(value_);
}

void FigurePill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look_.outline.isValid() ? look_.outline
                                                : AppColors::withAlpha(color_, look_.border),
                        1));
    painter.setBrush(look_.ground.isValid() ? look_.ground
                                            : AppColors::withAlpha(color_, look_.fill));
    // Moving each edge in by half the pen's width keeps the one-pixel border inside the widget and
    // on whole pixels. A pill of 100 by 30 gives a box of 99 by 29, and a negative radius then
    // becomes 14.5, which rounds the ends fully.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = look_.radius < 0 ? box.height() / 2 : look_.radius;
    painter.drawRoundedRect(box, radius, radius);
}

}  // namespace dovrel
