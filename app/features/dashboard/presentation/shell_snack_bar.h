#pragma once

#include <QLabel>

class QTimer;

namespace dovrel {

// A short message at the bottom of the shell, gone after a while.
class ShellSnackBar final : public QLabel {
public:
    explicit ShellSnackBar(QWidget* parent);

    void showMessage(const QString& text, int milliseconds = 4000);

private:
    void place();

    QTimer* timer_ = nullptr;
};

}  // namespace dovrel
