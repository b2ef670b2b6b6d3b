#pragma once

#include "features/printing/domain/a4_report_content.h"

#include <QByteArray>

namespace dovrel {

// A4 portrait with margins of 2 cm; texts of 12 points unless the content says otherwise.
class A4ReportPdf {
public:
    A4ReportPdf() = delete;

    static constexpr double kMargin = 56.69;

    // Throws std::runtime_error when the document cannot be made.
    static QByteArray render(const A4ReportContent& content);
};

}  // namespace dovrel
