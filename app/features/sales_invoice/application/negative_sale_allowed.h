#pragma once

namespace dovrel {

class ProviderContainer;

// Selling beyond stock needs both the operational switch and the user's "pos.negative_sale".
bool negativeSaleAllowed(ProviderContainer& container);

}  // namespace dovrel
