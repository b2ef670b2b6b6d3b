#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/customers/application/customers_controller.h"

#include <QList>

#include <functional>

namespace dovrel {

// A list derived from the customers state, recomputed whenever it changes.
class CustomerListController final : public StateController<QList<Customer>> {
public:
    using Select = std::function<QList<Customer>(const CustomersState&)>;

    CustomerListController(ProviderContainer& container, Select select);

private:
    void recompute();

    Select select_;
    ProviderWatch<CustomersController> customers_;
};

}  // namespace dovrel
