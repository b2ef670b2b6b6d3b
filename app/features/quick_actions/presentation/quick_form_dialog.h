#pragma once

#include "core/widgets/await_dialog.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace dovrel {

class DialogButtons;
class FormField;

// The frame of the header's quick dialogs: a title, captioned fields with their messages, and
// "إلغاء" / "حفظ". "حفظ" runs the subclass's checks and closes the dialog when they all pass.
class QuickFormDialog : public QDialog {
public:
    QuickFormDialog(const QString& title, int width, const QString& objectName, QWidget* parent);

    DialogButtons* buttons() const { return buttons_; }
    void submit();

protected:
    FormField* addField(const QString& caption, QWidget* editor, const QString& objectName);
    QLineEdit* addLine(const QString& caption, const QString& objectName, FormField** field);
    // Shows each field's message and tells whether every field passed; keeps the result.
    virtual bool check() = 0;

    // The message of a required text, none when it is filled.
    static std::optional<QString> required(const QString& text, const QString& message);

private:
    QVBoxLayout* fields_;
    DialogButtons* buttons_;
};

// Opens the dialog and hands back its payload, none when it was closed without saving.
template <typename Dialog>
QCoro::Task<std::optional<typename Dialog::Payload>> awaitQuickDialog(QPointer<Dialog> dialog) {
    const int code = co_await awaitDialog(dialog);
    std::optional<typename Dialog::Payload> payload;
    if (dialog && code == QDialog::Accepted) payload = dialog->payload();
    if (dialog) dialog->deleteLater();
    co_return payload;
}

// The message of an amount field: a number above zero.
std::optional<QString> quickAmountError(const QString& text);

}  // namespace dovrel
