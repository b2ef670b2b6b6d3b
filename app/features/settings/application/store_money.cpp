/*
 * Fixes a currency, a language and a digit count at construction and applies them to each amount.
 * Display text goes through the currency formatter, while field text and rounding use the stored
 * digit count.
 */
#include "features/settings/application/store_money.h"

#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/currency_catalog.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/money_rounding.h"
#include "core/utils/number_text.h"
#include "features/settings/application/settings_providers.h"

namespace dovrel {

StoreMoney::StoreMoney(ProviderContainer& container)
    : StoreMoney(container.read(storeSettingsProvider).state().currency,
                 container.read(translatorProvider)->locale()) {}

// decimals_ is computed from currency_, and members are initialized in declaration order, so
// currency_ must stay declared before it.
StoreMoney::StoreMoney(const QString& currencyCode, QString languageCode)
    : currency_(CurrencyCatalog::normalizeCode(currencyCode)),
      language_(std::move(languageCode)),
      decimals_(CurrencyCatalog::resolve(currency_).decimalDigits) {}

QString StoreMoney::format(double amount) const {
    return CurrencyFormatter::format(amount, currency_, language_);
}

QString StoreMoney::fieldText(double amount) const { return amountFieldText(amount, decimals_); }

double StoreMoney::round(double amount) const { return MoneyRounding::round(amount, decimals_); }

// Rounds before comparing, so dust does not count as money: 0.4 in IQD rounds to 0 and gives
// false, 0.5 rounds to 1 and gives true.
bool StoreMoney::isAboveZero(double amount) const { return round(amount) > 0; }

}  // namespace dovrel
