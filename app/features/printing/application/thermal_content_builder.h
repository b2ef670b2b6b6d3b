#pragma once

#include "features/printing/application/sales_document_input.h"
#include "features/printing/domain/thermal_content.h"
#include "features/printing/domain/thermal_document_mode.h"

namespace dovrel {

// The body of the receipt and of the kitchen ticket, which shows no price anywhere.
class ThermalContentBuilder {
public:
    ThermalContentBuilder() = delete;

    static ThermalContent build(const SalesDocumentInput& input, ThermalDocumentMode mode);
};

}  // namespace dovrel
