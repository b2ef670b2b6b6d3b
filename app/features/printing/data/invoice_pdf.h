#pragma once

#include "features/printing/domain/invoice_content.h"

#include <QByteArray>

namespace dovrel {

// The A4 sales invoice. Lines that do not fit go on further pages, each of which repeats the
// table's header row.
class InvoicePdf {
public:
    InvoicePdf() = delete;

    // Throws std::runtime_error when the document cannot be made.
    static QByteArray render(const InvoiceContent& content);
};

}  // namespace dovrel
