/*
 * Registers the store-scoped providers of the voucher controllers. Both factories pass the
 * container on, so a controller can reach other providers through it.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/vouchers/application/voucher_form_controller.h"
#include "features/vouchers/application/vouchers_controller.h"

namespace dovrel {

inline const Provider<VoucherFormController> voucherFormProvider{
    "voucherFormProvider",
    [](ProviderContainer& c) { return std::make_unique<VoucherFormController>(c); },
    ProviderScope::Store};

inline const Provider<VouchersController> vouchersProvider{
    "vouchersProvider",
    [](ProviderContainer& c) { return std::make_unique<VouchersController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
