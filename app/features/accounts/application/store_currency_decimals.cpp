/*
 * Looks up the store's currency setting in the currency catalog at each call, so no digit count is
 * cached here.
 */
#include "features/accounts/application/store_currency_decimals.h"

#include "core/state/provider_container.h"
#include "core/utils/currency_catalog.h"
#include "features/settings/application/settings_providers.h"

namespace dovrel {

int storeCurrencyDecimals(ProviderContainer& container) {
    return CurrencyCatalog::resolve(container.read(storeSettingsProvider).state().currency)
        .decimalDigits;
}

}  // namespace dovrel
