/*
 * Tells the container how to build the saved-transfers controller and the draft controller, both
 * in the Store scope. Each lambda passes on the container it is given, through which the
 * controller later reaches the database and other providers.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/inventory_transfers/application/inventory_transfer_draft_controller.h"
#include "features/inventory_transfers/application/inventory_transfers_controller.h"

namespace dovrel {

inline const Provider<InventoryTransfersController> inventoryTransfersProvider{
    "inventoryTransfersProvider",
    [](ProviderContainer& c) { return std::make_unique<InventoryTransfersController>(c); },
    ProviderScope::Store};

inline const Provider<InventoryTransferDraftController> inventoryTransferDraftProvider{
    "inventoryTransferDraftProvider",
    [](ProviderContainer& c) { return std::make_unique<InventoryTransferDraftController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
