/*
 * Combines a caption, a line edit with an icon drawn inside it, and an error label into one form
 * field. The icon is a child of the edit and in no layout, so an event filter on the edit calls
 * placeIcon() whenever its size or direction changes. setError() keeps the stored error, the label
 * and the outline in step.
 */
#include "features/auth/presentation/login_field.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dovrel {

namespace {

constexpr int kIconSize = 20;
constexpr int kIconInset = 12;

}  // namespace

LoginField::LoginField(const QString& label, const QString& iconName, QWidget* parent)
    : QWidget(parent) {
    auto* caption = new QLabel(label, this);
    caption->setTextFormat(Qt::PlainText);
    AppTypography::labelLarge().applyTo(caption);

    edit_ = new QLineEdit(this);
    edit_->setMinimumHeight(46);
    // Drawn over the field at its leading side: a line edit's own action icons are too small.
    icon_ = new QLabel(edit_);
    icon_->setPixmap(MaterialIcon::pixmap(iconName, AppColors::muted(), kIconSize));
    icon_->setFixedSize(kIconSize, kIconSize);
    // A click on the icon reaches the edit beneath and focuses it.
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    edit_->installEventFilter(this);
    // Ties the caption to the edit, so a mnemonic in the caption moves the focus there.
    caption->setBuddy(edit_);

    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    AppTypography::bodySmall().withColor(AppColors::errorRed()).applyTo(message_);
    // A hidden label takes no room in the column, so the field grows when an error appears.
    message_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(caption);
    column->addWidget(edit_);
    column->addWidget(message_);
}

// Only watches: the event goes on to the edit afterwards. The first resize, when the layout sizes
// the edit, also gives the icon its first place.
bool LoginField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)) {
        placeIcon();
    }
    return QWidget::eventFilter(watched, event);
}

// In an edit 300 wide and 46 high the icon stands at (12, 13) left to right and at (268, 13) right
// to left.
void LoginField::placeIcon() {
    const bool rtl = edit_->layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? edit_->width() - kIconInset - kIconSize : kIconInset;
    icon_->move(x, (edit_->height() - kIconSize) / 2);
    // Text margins are not mirrored: the room goes on the icon's side.
    const int room = kIconSize + 6;
    // The margin is 20 + 6 = 26 on the icon's side. The other side is set back to 0, so a change
    // of direction leaves no old margin behind.
    edit_->setTextMargins(rtl ? 0 : room, 0, rtl ? room : 0, 0);
}

// Visibility follows whether there is a value, not its text: an empty string still counts as an
// error and outlines the field.
void LoginField::setError(const std::optional<QString>& message) {
    error_ = message;
    message_->setText(message.value_or(QString()));
    message_->setVisible(message.has_value());
    AppStyleSheet::setError(edit_, message.has_value());
}

}  // namespace dovrel
