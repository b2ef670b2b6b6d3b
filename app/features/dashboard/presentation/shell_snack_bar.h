#pragma once

#include <QLabel>

class QTimer;

namespace dovrel {

// A short message at the bottom of the shell, gone after a while; it stays centred at the
// bottom when the shell changes size while it shows.
class ShellSnackBar final : public QLabel {
public:
    explicit ShellSnackBar(QWidget* parent);

    void showMessage(const QString& text, int milliseconds = 4000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QTimer* timer_ = nullptr;
};

}  // namespace dovrel
