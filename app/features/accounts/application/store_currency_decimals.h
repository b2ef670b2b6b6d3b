#pragma once

namespace dovrel {

class ProviderContainer;

// Decimal digits of the store's currency, at which money is rounded and compared.
int storeCurrencyDecimals(ProviderContainer& container);

}  // namespace dovrel
