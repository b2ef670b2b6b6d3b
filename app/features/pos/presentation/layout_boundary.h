#pragma once

#include <QWidget>

namespace dovrel {

// Holds one widget and gives it all its own room, without a layout: a change of size inside the
// held widget (a label's new text, a part shown or hidden) lays out the held widget only, never
// the window around it. The boundary takes the held widget's hints when its own parent lays out.
class LayoutBoundary final : public QWidget {
public:
    LayoutBoundary(QWidget* content, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* content_;
};

}  // namespace dovrel
