#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace dovrel {

// A caption over an editor and, under it, the message of a failed check.
class FormField final : public QWidget {
public:
    FormField(const QString& caption, QWidget* editor, QWidget* parent = nullptr);

    QWidget* editor() const { return editor_; }
    void setError(const std::optional<QString>& message);
    // The message shown; empty when the field passed its check.
    QString errorText() const;

private:
    QWidget* editor_;
    QLabel* message_;
};

}  // namespace dovrel
