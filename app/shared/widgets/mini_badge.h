#pragma once

#include <QColor>
#include <QWidget>

namespace dovrel {

// A 92-wide tinted label in its colour, one line.
class MiniBadge : public QWidget {
public:
    MiniBadge(const QString& text, const QColor& color, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QColor color() const { return color_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor color_;
};

}  // namespace dovrel
