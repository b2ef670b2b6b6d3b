#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace dovrel {

// A small turning arc for work without a known length; it turns only while visible.
class BusySpinner final : public QWidget {
public:
    BusySpinner(const QColor& color, int size, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor color_;
    int size_;
    int angle_ = 0;
    QTimer timer_;
};

}  // namespace dovrel
