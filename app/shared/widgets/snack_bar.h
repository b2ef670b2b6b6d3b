#pragma once

#include <QWidget>

class QTimer;

namespace dovrel {

// A short message over the bottom of its parent, gone after a while; clicks pass through it.
class SnackBar final : public QWidget {
public:
    explicit SnackBar(QWidget* parent);

    void showMessage(const QString& text, int milliseconds = 4000);
    QString text() const { return text_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QString text_;
    QTimer* timer_;
};

}  // namespace dovrel
