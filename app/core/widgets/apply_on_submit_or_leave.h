#pragma once

#include <functional>

class QLineEdit;
class QObject;
class QString;
class QWidget;

namespace dovrel {

// A field acts on Enter and also when it is left edited (Tab, a click elsewhere): what the
// screen shows is what a save records. A field passed through untouched changes nothing.
// `apply` takes the field's text and leaves the field showing what the record keeps; it answers
// false when it refused the text (and said why), so that an action waiting on it stops.
void applyOnSubmitOrLeave(QLineEdit* field, QObject* context, std::function<bool()> apply);

// Before an action that records, holds or prints: the field of `screen` that has the focus and
// typed text is applied first, as on Enter. False when that field refused its text, also when
// the press of the click that started the action took the focus from it: the action does not go
// on, the field shows the kept value and the refusal was said.
[[nodiscard]] bool applyFocusedField(const QWidget* screen);

// Shows `text` unless the user is typing into the field.
void showUnlessTyping(QLineEdit* field, const QString& text);

}  // namespace dovrel
