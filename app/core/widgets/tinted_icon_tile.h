#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace dovrel {

// A rounded square in a light tint of its colour with a Material icon in the colour.
class TintedIconTile final : public QWidget {
public:
    TintedIconTile(const QString& icon, const QColor& color, int side, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // The tile in `box`, for a delegate. Corners and the icon's margin are a quarter of the side
    // unless given.
    static void paint(QPainter& painter, const QRectF& box, const QString& icon,
                      const QColor& color, qreal tint = 0.12, qreal radius = -1,
                      qreal iconInset = -1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QColor color_;
};

}  // namespace dovrel
