#pragma once

#include "shared/models/sale.h"

namespace dovrel {

// The one draft being edited. Recorded sales and held drafts stay in the store.
struct SalesState {
    Sale draft;

    friend bool operator==(const SalesState&, const SalesState&) = default;
};

}  // namespace dovrel
