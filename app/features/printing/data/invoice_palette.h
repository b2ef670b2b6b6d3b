#pragma once

#include <QColor>

namespace dovrel {

// The colours of the A4 invoice: slate text on light blue-grey surfaces.
struct InvoicePalette {
    static QColor ink() { return QColor(0x0F, 0x17, 0x2A); }
    static QColor slate() { return QColor(0x47, 0x55, 0x69); }
    static QColor band() { return QColor(0xEE, 0xF2, 0xF7); }
    static QColor panel() { return QColor(0xF1, 0xF5, 0xF9); }
    static QColor border() { return QColor(0xCB, 0xD5, 0xE1); }
    static QColor rowLine() { return QColor(0xE2, 0xE8, 0xF0); }
    static QColor tagBorder() { return QColor(0x93, 0xC5, 0xFD); }
    static QColor tableHeader() { return QColor(0xDB, 0xEA, 0xFE); }
    static QColor white() { return QColor(0xFF, 0xFF, 0xFF); }
};

}  // namespace dovrel
