/*
 * Lays out a heading, a wrapped question and a pair of buttons, and turns the button clicks into
 * the dialog's accepted or rejected result.
 */
#include "shared/widgets/confirm_dialog.h"

#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

ConfirmDialog::ConfirmDialog(const QString& title, const QString& text,
                             const QString& confirmText, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(title);
    // The side margins of 24 leave 392 of the 440 pixels for the question, so a long one wraps and
    // adds height instead of width.
    setFixedWidth(440);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    question_ = styledLabel(text, AppTypography::bodyMedium(), this);
    question_->setObjectName(QStringLiteral("question"));
    question_->setWordWrap(true);
    column->addWidget(question_);
    buttons_ = new DialogButtons(confirmText, this);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(buttons_);
}

// Reads the body text back from its label; the title is not part of it.
QString ConfirmDialog::question() const { return question_->text(); }

}  // namespace dovrel
