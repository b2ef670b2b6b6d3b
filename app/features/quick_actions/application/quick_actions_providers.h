/*
 * Builds the delivery controller from the container on request; being inline, the provider is one
 * object across the program.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/quick_actions/application/quick_delivery_controller.h"

namespace dovrel {

inline const Provider<QuickDeliveryController> quickDeliveryProvider{
    "quickDeliveryProvider",
    [](ProviderContainer& c) { return std::make_unique<QuickDeliveryController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
