/*
 * Builds a card with one key figure and keeps the value's text and the icon in the same colour.
 * The constructor lays out the labels and ends by calling setValue, the one path that styles the
 * figure, so later updates look like the first. The colour last used is remembered in color_ for
 * updates that bring only text.
 */
#include "shared/widgets/report_summary_card.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/tinted_icon_tile.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

ReportSummaryCard::ReportSummaryCard(const QString& title, const QString& icon,
                                     const QColor& color, const QString& caption, QWidget* parent)
    : AppSurface(new QWidget, QMargins(14, 12, 14, 12), parent), color_(color) {
    auto* column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    icon_ = new TintedIconTile(icon, color, 36, child());
    top->addWidget(icon_);
    title_ = styledLabel(title, AppTypography::labelLarge().withColor(AppColors::muted()), child());
    title_->setObjectName(QStringLiteral("figureTitle"));
    title_->setWordWrap(true);
    top->addWidget(title_, 1);
    column->addLayout(top);
    value_ = styledLabel(QStringLiteral("0"), AppTypography::titleLarge(), child());
    value_->setObjectName(QStringLiteral("figureValue"));
    column->addWidget(value_);
    if (!caption.isEmpty()) {
        caption_ = styledLabel(caption, AppTypography::bodySmall().withColor(AppColors::muted()),
                               child());
        caption_->setObjectName(QStringLiteral("figureCaption"));
        caption_->setWordWrap(true);
        column->addWidget(caption_);
    }
    // Takes up spare height, so the contents stay at the top of a card stretched taller than it
    // needs.
    column->addStretch(1);
    // Has to follow the creation of value_ and icon_, which setValue uses unchecked.
    setValue(QStringLiteral("0"), color);
}

// Keeps the latest colour, not the constructor's: after a value set in red, a plain setValue stays
// red.
void ReportSummaryCard::setValue(const QString& text) { setValue(text, color_); }

void ReportSummaryCard::setValue(const QString& text, const QColor& color) {
    value_->setText(text);
    color_ = color;
    AppTypography::titleLarge().withWeight(QFont::ExtraBold).withColor(color).applyTo(value_);
    icon_->setColor(color);
}

QString ReportSummaryCard::valueText() const { return value_->text(); }

QString ReportSummaryCard::title() const { return title_->text(); }

// The label exists only when the card was made with a caption, so the null case answers with an
// empty string.
QString ReportSummaryCard::caption() const { return caption_ ? caption_->text() : QString(); }

}  // namespace dovrel
