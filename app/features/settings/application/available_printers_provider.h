#pragma once

#include "core/platform/platform_services.h"
#include "core/state/provider.h"
#include "features/settings/application/available_printers_controller.h"

namespace dovrel {

// Listed once for the life of the container; the printers do not depend on the store.
inline const Provider<AvailablePrintersController> availablePrintersProvider{
    "availablePrintersProvider", [](ProviderContainer&) {
        return std::make_unique<AvailablePrintersController>(platform().printing);
    }};

}  // namespace dovrel
