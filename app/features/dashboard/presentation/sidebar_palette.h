#pragma once

#include <QColor>

namespace dovrel {

// The sidebar's link colours.
struct SidebarPalette {
    static QColor accent() { return QColor::fromRgb(0xFF6B00); }
    static QColor selectedBackground() { return QColor::fromRgb(0xFFF4EC); }
    static QColor idle() { return QColor::fromRgb(0x6B7280); }
};

}  // namespace dovrel
