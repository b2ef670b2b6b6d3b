#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dovrel {

// A caption above an editor, and under it the message of a failed check.
class ShiftFormField final : public QWidget {
public:
    ShiftFormField(const QString& caption, QWidget* editor, QWidget* parent = nullptr);

    QWidget* editor() const { return editor_; }
    void setError(const std::optional<QString>& message);
    // The message shown, empty when the field passed its check.
    QString errorText() const;

private:
    QWidget* editor_;
    QLabel* message_;
};

// The editors the shift dialogs use: an amount line and notes of two lines.
QLineEdit* amountEditor(QWidget* parent);
QPlainTextEdit* twoLineNotesEditor(QWidget* parent);

}  // namespace dovrel
