#include "features/work_sessions/presentation/shift_form_field.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace dovrel {

ShiftFormField::ShiftFormField(const QString& caption, QWidget* editor, QWidget* parent)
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

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(label);
    column->addWidget(editor);
    column->addWidget(message_);
}

void ShiftFormField::setError(const std::optional<QString>& message) {
    message_->setText(message.value_or(QString()));
    message_->setVisible(message.has_value());
    AppStyleSheet::setError(editor_, message.has_value());
}

QString ShiftFormField::errorText() const {
    return message_->isHidden() ? QString() : message_->text();
}

QLineEdit* amountEditor(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMinimumHeight(44);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A number is left-to-right text, which a line edit would put at the left; in an Arabic
    // form it starts at the right like every other field.
    if (edit->layoutDirection() == Qt::RightToLeft) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    return edit;
}

QPlainTextEdit* twoLineNotesEditor(QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setTabChangesFocus(true);
    AppTypography::bodyLarge().applyTo(edit);
    const int lines = 2 * QFontMetrics(edit->font()).lineSpacing();
    edit->setFixedHeight(lines + 2 * 6 + 2 * 2 + 8);  // padding, border, document margin
    return edit;
}

}  // namespace dovrel
