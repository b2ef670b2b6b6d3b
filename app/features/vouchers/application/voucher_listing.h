#pragma once

#include "features/vouchers/data/voucher_list_query.h"

#include <cstdint>
#include <optional>

namespace dovrel {

class ProviderContainer;

// The saved vouchers as the list and details screens read them: from the store, a page at a
// time. A store that cannot be read gives an empty page and zero figures (logged).
VoucherPage voucherPage(ProviderContainer& container, const VoucherListFilter& filter,
                        std::optional<std::int64_t> below, int limit);
VoucherFigures voucherFigures(ProviderContainer& container, const VoucherListFilter& filter);
std::optional<Voucher> voucherById(ProviderContainer& container, const QString& id);

}  // namespace dovrel
