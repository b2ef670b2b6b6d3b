#pragma once

#include "features/printing/application/sales_document_input.h"
#include "features/printing/domain/invoice_content.h"

namespace dovrel {

// The body of the A4 sales invoice.
class InvoiceContentBuilder {
public:
    InvoiceContentBuilder() = delete;

    static InvoiceContent build(const SalesDocumentInput& input);
};

}  // namespace dovrel
