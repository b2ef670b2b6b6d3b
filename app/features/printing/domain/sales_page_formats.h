#pragma once

#include "core/platform/printing_service.h"

#include <QString>

namespace dovrel {

// Paper of the sale documents, in points (1/72 inch).
class SalesPageFormats {
public:
    SalesPageFormats() = delete;

    static double millimetres(double mm) { return mm * 72.0 / 25.4; }

    // 57 mm for exactly "58mm", else 80 mm: "A4" never turns a receipt into a page.
    static double rollWidth(const QString& paperSize);
    static QSizeF a4() { return {millimetres(210), millimetres(297)}; }

    // What direct printing is told: the roll (height 0, unbounded) with 5 mm margins, A4
    // with 2 cm margins.
    static PrintPageFormat roll(const QString& paperSize);
    static PrintPageFormat a4Format();

    // The margins of the laid-out pages.
    static constexpr double receiptMargin = 12;
    static constexpr double ticketMargin = 10;
    static constexpr double invoiceMargin = 24;
};

}  // namespace dovrel
