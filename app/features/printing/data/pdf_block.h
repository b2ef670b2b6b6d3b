#pragma once

#include "core/platform/pdf_canvas.h"

#include <functional>

namespace dovrel {

// A laid-out piece of a document: its height in points, and how to draw it with its top at
// a given height of the page.
struct PdfBlock {
    double height = 0;
    std::function<void(PdfCanvas&, double top)> paint;
};

}  // namespace dovrel
