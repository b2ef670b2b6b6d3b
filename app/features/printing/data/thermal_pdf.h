#pragma once

#include "features/printing/domain/thermal_content.h"

#include <QByteArray>

namespace dovrel {

// The receipt or kitchen ticket as one roll page exactly as tall as its content.
class ThermalPdf {
public:
    ThermalPdf() = delete;

    // Throws std::runtime_error when the document cannot be made.
    static QByteArray render(const ThermalContent& content, double pageWidth, double margin);
};

}  // namespace dovrel
