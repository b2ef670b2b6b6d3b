/*
 * Registers the shared voucher draft, building its controller from the container and scoping it to
 * the store.
 */
#pragma once

#include "core/state/provider.h"
#include "features/vouchers/application/voucher_form_controller.h"

namespace dovrel {

inline const Provider<VoucherFormController> voucherFormProvider{
    "voucherFormProvider",
    [](ProviderContainer& c) { return std::make_unique<VoucherFormController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
