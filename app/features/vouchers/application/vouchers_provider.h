/*
 * Registers the store-scoped provider whose factory builds a VouchersController and hands it the
 * container.
 */
#pragma once

#include "core/state/provider.h"
#include "features/vouchers/application/vouchers_controller.h"

namespace dovrel {

inline const Provider<VouchersController> vouchersProvider{
    "vouchersProvider",
    [](ProviderContainer& c) { return std::make_unique<VouchersController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
