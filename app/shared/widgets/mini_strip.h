#pragma once

#include <QWidget>

namespace dovrel {

// The white strip under which the mini header and toolbar draw their light rule.
class MiniStrip : public QWidget {
public:
    explicit MiniStrip(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace dovrel
