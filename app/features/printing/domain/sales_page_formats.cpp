/*
 * Gives direct printing its paper sizes in points: an 80 mm roll is 80 * 72 / 25.4, about 226.8
 * points wide.
 */
#include "features/printing/domain/sales_page_formats.h"

namespace dovrel {

double SalesPageFormats::rollWidth(const QString& paperSize) {
    return millimetres(paperSize == QLatin1String("58mm") ? 57 : 80);
}

PrintPageFormat SalesPageFormats::roll(const QString& paperSize) {
    return PrintPageFormat{QSizeF(rollWidth(paperSize), 0), millimetres(5)};
}

PrintPageFormat SalesPageFormats::a4Format() { return PrintPageFormat{a4(), millimetres(20)}; }

}  // namespace dovrel
