/*
 * Registers the builder that hands the container to a new PosController, under the store scope.
 */
#pragma once

#include "core/state/provider.h"
#include "features/pos/application/pos_controller.h"

namespace dovrel {

inline const Provider<PosController> posControllerProvider{
    "posControllerProvider",
    [](ProviderContainer& c) { return std::make_unique<PosController>(c); }, ProviderScope::Store};

}  // namespace dovrel
