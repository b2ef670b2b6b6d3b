/*
 * Gathers the transfers, boxes and selection providers, all store-scoped, each building its
 * controller from the container it is given.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/cash_boxes/application/cash_box_transfers_controller.h"
#include "features/cash_boxes/application/cash_boxes_controller.h"
#include "features/cash_boxes/application/selected_cash_box_controller.h"

namespace dovrel {

inline const Provider<CashBoxTransfersController> cashBoxTransfersProvider{
    "cashBoxTransfersProvider",
    [](ProviderContainer& c) { return std::make_unique<CashBoxTransfersController>(c); },
    ProviderScope::Store};

inline const Provider<CashBoxesController> cashBoxesProvider{
    "cashBoxesProvider",
    [](ProviderContainer& c) { return std::make_unique<CashBoxesController>(c); },
    ProviderScope::Store};

// Its controller may read cashBoxesProvider from the same container while it is being built, so
// the boxes controller must not read this one in return.
inline const Provider<SelectedCashBoxController> selectedCashBoxProvider{
    "selectedCashBoxProvider",
    [](ProviderContainer& c) { return std::make_unique<SelectedCashBoxController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
