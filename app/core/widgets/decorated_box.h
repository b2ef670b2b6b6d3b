#pragma once

#include "core/widgets/box_decoration.h"

#include <QWidget>

class QPainter;

namespace dovrel {

// A widget that paints a BoxDecoration behind its children. The room its shadows need is kept
// as contents margins, so a layout set on it stays inside the box.
class DecoratedBox : public QWidget {
public:
    explicit DecoratedBox(BoxDecoration decoration, QWidget* parent = nullptr);

    const BoxDecoration& decoration() const { return decoration_; }
    // The box itself, without the shadow room.
    QRectF boxRect() const;

    // The same painting for delegates and other painted items.
    static void paint(QPainter& painter, const QRectF& box, const BoxDecoration& decoration);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoxDecoration decoration_;
};

}  // namespace dovrel
