#include "core/widgets/apply_on_submit_or_leave.h"

#include <QApplication>
#include <QLineEdit>

namespace dovrel {

void applyOnSubmitOrLeave(QLineEdit* field, QObject* context, const std::function<void()>& apply) {
    QObject::connect(field, &QLineEdit::returnPressed, context, [field, apply] {
        field->setModified(false);
        apply();
    });
    QObject::connect(field, &QLineEdit::editingFinished, context, [field, apply] {
        if (!field->isModified()) return;
        field->setModified(false);
        apply();
    });
}

void applyFocusedField(const QWidget* screen) {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (field && screen->isAncestorOf(field)) Q_EMIT field->editingFinished();
}

void showUnlessTyping(QLineEdit* field, const QString& text) {
    if ((field->hasFocus() && field->isModified()) || field->text() == text) return;
    field->setText(text);
    field->setCursorPosition(static_cast<int>(text.size()));
}

}  // namespace dovrel
