#pragma once

#include <QColor>
#include <QWidget>

namespace dovrel {

// A rounded square in a light tint of its colour with a Material icon in the colour.
class TintedIconTile final : public QWidget {
public:
    TintedIconTile(const QString& icon, const QColor& color, int side, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QColor color_;
};

}  // namespace dovrel
