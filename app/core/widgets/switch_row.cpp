/*
 * Builds a row of texts beside a switch and passes clicks on the row to that switch. The switch is
 * a child widget and handles presses on itself; the mouse handlers here serve the rest of the row.
 * State lives in the switch alone, so callers read and connect through toggle().
 */
#include "core/widgets/switch_row.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace dovrel {

namespace {

QLabel* textLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    style.applyTo(label);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return label;
}

}  // namespace

SwitchRow::SwitchRow(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent), toggle_(new ToggleSwitch(title, this)) {
    setObjectName(QStringLiteral("switchRow"));
    // A plain QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = textLabel(title, AppTypography::bodyLarge().withWeight(QFont::DemiBold), this);
    texts->addWidget(title_);
    // Without a subtitle no label is made and subtitle_ stays null, which subtitle() checks for.
    if (!subtitle.isEmpty()) {
        subtitle_ = textLabel(subtitle, AppTypography::bodySmall().withColor(AppColors::muted()), this);
        texts->addWidget(subtitle_);
    }
    row->addLayout(texts, 1);
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
}

QString SwitchRow::title() const { return title_->text(); }

QString SwitchRow::subtitle() const { return subtitle_ ? subtitle_->text() : QString(); }

void SwitchRow::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SwitchRow::mouseReleaseEvent(QMouseEvent* event) {
    // The row keeps receiving the mouse until release, even outside its bounds, so a press dragged
    // off the row is dropped here.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // click() sends the same signals as a real click, so listeners need not tell them apart.
    if (click && toggle_->isEnabled()) toggle_->click();
}

}  // namespace dovrel
