#pragma once

#include "core/platform/printing_service.h"

#include <QList>
#include <QString>

namespace dovrel {

// The system printers to choose from, as the printing service lists them.
struct AvailablePrinters {
    enum class Status { loading, ready, failed };

    Status status = Status::loading;
    QList<PrinterInfo> printers;  // in the service's order; empty unless ready
    QString error;                // why the listing failed
};

}  // namespace dovrel
