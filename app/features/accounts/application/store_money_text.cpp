/*
 * Formats an amount by the store's currency setting and the translator's locale, both read at each
 * call, so nothing is cached here.
 */
#include "features/accounts/application/store_money_text.h"

#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/currency_formatter.h"
#include "features/settings/application/settings_providers.h"

namespace dovrel {

QString storeMoneyText(ProviderContainer& container, double amount) {
    return CurrencyFormatter::format(amount, container.read(storeSettingsProvider).state().currency,
                                     container.read(translatorProvider)->locale());
}

}  // namespace dovrel
