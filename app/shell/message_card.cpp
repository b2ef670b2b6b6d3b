/*
 * Stacks an icon, a title and a message in one column on a rounded, shadowed box. The texts live
 * in their labels, where the getters read them back. The constructor leaves the column open at its
 * end, so addFooter can append to it at any later time.
 */
#include "shell/message_card.h"

#include "shell/round_icon.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_shadows.h"
#include "core/theme/app_typography.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

namespace {

constexpr int kMaxWidth = 560;

BoxDecoration cardDecoration() {
    BoxDecoration d;
    d.fill = AppColors::white();
    d.radius = 24;
    d.shadows = AppShadows::md();
    return d;
}

QLabel* centredText(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps a message with < or & in it from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

}  // namespace

MessageCard::MessageCard(RoundIcon* icon, const QString& title, const QString& message,
                         QWidget* parent)
    : DecoratedBox(cardDecoration(), parent) {
    // The cap is meant for the content, so the box's own margins come on top: 20 a side would give
    // 600.
    setMaximumWidth(kMaxWidth + contentsMargins().left() + contentsMargins().right());
    icon->setParent(this);
    title_ = centredText(title, AppTypography::headlineSmall().withColor(AppColors::ink()), this);
    title_->setObjectName(QStringLiteral("messageCardTitle"));
    message_ = centredText(message, AppTypography::bodyLarge().withColor(AppColors::muted()), this);
    message_->setObjectName(QStringLiteral("messageCardMessage"));

    column_ = new QVBoxLayout;
    column_->setContentsMargins(40, 36, 40, 36);
    // No automatic spacing, so the gaps are just the explicit ones: 20, 8 and 24.
    column_->setSpacing(0);
    column_->addWidget(icon, 0, Qt::AlignHCenter);
    column_->addSpacing(20);
    column_->addWidget(title_);
    column_->addSpacing(8);
    column_->addWidget(message_);
    setLayout(column_);
}

QString MessageCard::title() const { return title_->text(); }

QString MessageCard::message() const { return message_->text(); }

// With the default alignment the widget fills the column's width; AlignHCenter leaves it at its
// own. Footers stack in call order.
void MessageCard::addFooter(QWidget* widget, Qt::Alignment alignment) {
    column_->addSpacing(24);
    column_->addWidget(widget, 0, alignment);
}

}  // namespace dovrel
