#pragma once

#include <QWidget>

class QTimer;

namespace dovrel {

// A short message over the bottom of its parent, gone after a while; clicks pass through it.
// It stays centred at the bottom when the parent changes size while it shows.
class SnackBar final : public QWidget {
public:
    explicit SnackBar(QWidget* parent);

    void showMessage(const QString& text, int milliseconds = 4000);
    QString text() const { return text_; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QString text_;
    QTimer* timer_;
};

}  // namespace dovrel
