#pragma once

#include "shared/widgets/mini_strip.h"

namespace dovrel {

// The header strip of a report or list section; its child (usually a title row with actions)
// fills the width.
class MiniSectionHeader : public MiniStrip {
public:
    explicit MiniSectionHeader(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

private:
    QWidget* child_;
};

}  // namespace dovrel
