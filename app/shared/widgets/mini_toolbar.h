#pragma once

#include "shared/widgets/mini_strip.h"

#include <QList>

namespace dovrel {

// A toolbar strip: its children in one row from the start, 8 apart. A child whose horizontal
// size policy expands (a search field) takes the free width; otherwise it stays empty at the end.
class MiniToolbar : public MiniStrip {
public:
    explicit MiniToolbar(const QList<QWidget*>& children, QWidget* parent = nullptr);

    const QList<QWidget*>& items() const { return children_; }

private:
    QList<QWidget*> children_;
};

}  // namespace dovrel
