#pragma once

#include "features/settings/application/settings_providers.h"
#include "shared/models/sale.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace dovrel {

// Everything one sale document is made from, read once when the print starts.
struct SalesDocumentInput {
    Sale sale;
    QString branchName;
    PrinterSettings printer;
    StoreSettings store;
    InvoiceDesignSettings design;
    std::optional<QByteArray> logo;  // encoded image bytes; none: no logo
    QString footer;                  // empty: no footer
};

}  // namespace dovrel
