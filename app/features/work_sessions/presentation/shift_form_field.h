#pragma once

#include "shared/widgets/form_field.h"

class QLineEdit;
class QPlainTextEdit;

namespace dovrel {

// A caption above an editor, and under it the message of a failed check.
using ShiftFormField = FormField;

// The editors the shift dialogs use: an amount line and notes of two lines.
QLineEdit* amountEditor(QWidget* parent);
QPlainTextEdit* twoLineNotesEditor(QWidget* parent);

}  // namespace dovrel
