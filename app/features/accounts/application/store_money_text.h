#pragma once

#include <QString>

namespace dovrel {

class ProviderContainer;

// Money as the screens show it: in the store's currency, with its symbol and decimals.
QString storeMoneyText(ProviderContainer& container, double amount);

}  // namespace dovrel
