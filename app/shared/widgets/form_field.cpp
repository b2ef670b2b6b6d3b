/*
 * Wraps an editor made elsewhere with a caption above and a hidden error line below. The field
 * becomes the editor's parent and so deletes it with itself.
 */
#include "shared/widgets/form_field.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

FormField::FormField(const QString& caption, QWidget* editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    auto* label = new QLabel(caption, this);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(editor);
    AppTypography::labelLarge().applyTo(label);

    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    AppTypography::bodySmall().withColor(AppColors::errorRed()).applyTo(message_);
    message_->hide();

    editor->setParent(this);
    // Raises a low editor without lowering a tall one: a minimum of 30 becomes 44, while 60 stays.
    editor->setMinimumHeight(std::max(44, editor->minimumHeight()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(label);
    column->addWidget(editor);
    column->addWidget(message_);
}

// Presence decides, not the text: an empty message still marks the editor as wrong, and only
// nullopt clears the mark.
void FormField::setError(const std::optional<QString>& message) {
    message_->setText(message.value_or(QString()));
    message_->setVisible(message.has_value());
    AppStyleSheet::setError(editor_, message.has_value());
}

QString FormField::errorText() const {
    return message_->isHidden() ? QString() : message_->text();
}

}  // namespace dovrel
