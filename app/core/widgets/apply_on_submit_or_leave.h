#pragma once

#include <functional>

class QLineEdit;
class QObject;
class QString;
class QWidget;

namespace dovrel {

// A field acts on Enter and also when it is left edited (Tab, a click elsewhere): what the
// screen shows is what a save records. A field passed through untouched changes nothing.
void applyOnSubmitOrLeave(QLineEdit* field, QObject* context, const std::function<void()>& apply);

// A save started while the focus stays in a field (a shortcut, a button that takes no focus)
// first applies that field, as if it had been left.
void applyFocusedField(const QWidget* screen);

// Shows `text` unless the user is typing into the field.
void showUnlessTyping(QLineEdit* field, const QString& text);

}  // namespace dovrel
