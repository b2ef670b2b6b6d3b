#pragma once

#include "core/state/state_controller.h"
#include "features/settings/application/available_printers.h"

#include <memory>

namespace dovrel {

// Lists the system printers once, off the UI thread: asking a print server can take a while.
// A service that cannot list printers, or that cannot say whether it can, gives an empty
// list; a listing that fails gives the failed state.
class AvailablePrintersController final : public StateController<AvailablePrinters> {
public:
    // The platform's printing service, or none.
    explicit AvailablePrintersController(std::shared_ptr<PrintingService> service);

private:
    static AvailablePrinters listFrom(PrintingService* service);
};

}  // namespace dovrel
