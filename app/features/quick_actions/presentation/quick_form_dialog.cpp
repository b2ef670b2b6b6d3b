/*
 * Gives the quick dialogs their common frame: a title, a column of fields and the save and cancel
 * buttons. A derived constructor adds its fields through addLine or addField, and saving calls its
 * check(), which shows the messages and stores the payload. The dialog closes as accepted only
 * when check() returns true.
 */
#include "features/quick_actions/presentation/quick_form_dialog.h"

#include "core/theme/app_typography.h"
#include "features/quick_actions/domain/quick_action_rules.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

QuickFormDialog::QuickFormDialog(const QString& title, int width, const QString& objectName,
                                 QWidget* parent)
    : QDialog(parent), fields_(new QVBoxLayout), buttons_(new DialogButtons(QStringLiteral("حفظ"))) {
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    column->addWidget(styledLabel(title, AppTypography::titleLarge(), this));
    fields_->setSpacing(10);
    // The fields have a layout of their own, placed now, so those added later still land between
    // the title and the buttons.
    column->addLayout(fields_);
    buttons_->setParent(this);
    column->addWidget(buttons_);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { submit(); });
}

void QuickFormDialog::submit() {
    // A failed check keeps the dialog open with the typed texts in place.
    if (check()) accept();
}

FormField* QuickFormDialog::addField(const QString& caption, QWidget* editor,
                                     const QString& objectName) {
    editor->setObjectName(objectName);
    editor->setMinimumHeight(40);
    auto* field = new FormField(caption, editor, this);
    fields_->addWidget(field);
    return field;
}

// The row is returned through field, which must not be null, because the caller needs both the
// edit to read and the row for its message.
QLineEdit* QuickFormDialog::addLine(const QString& caption, const QString& objectName,
                                    FormField** field) {
    auto* edit = new QLineEdit(this);
    *field = addField(caption, edit, objectName);
    return edit;
}

std::optional<QString> QuickFormDialog::required(const QString& text, const QString& message) {
    if (text.trimmed().isEmpty()) return message;
    return std::nullopt;
}

std::optional<QString> quickAmountError(const QString& text) {
    // Uses the same rule that produces the payload's amount, so a text without an error here also
    // parses there.
    if (quickAmount(text)) return std::nullopt;
    return QStringLiteral("أدخل مبلغًا صحيحًا");
}

}  // namespace dovrel
