/*
 * Declares the store-scoped provider that builds the transfers controller; being inline, it is one
 * object across all sources.
 */
#pragma once

#include "core/state/provider.h"
#include "features/cash_boxes/application/cash_box_transfers_controller.h"

namespace dovrel {

inline const Provider<CashBoxTransfersController> cashBoxTransfersProvider{
    "cashBoxTransfersProvider",
    [](ProviderContainer& c) { return std::make_unique<CashBoxTransfersController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
