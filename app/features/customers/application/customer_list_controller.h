#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/customers/application/customers_controller.h"

#include <QList>

#include <functional>
#include <optional>

namespace dovrel {

// A list derived from the customers state, recomputed whenever it changes. A list that depends on
// the customers alone (`listOnly`) is not made again when only the screen's filters change.
class CustomerListController final : public StateController<QList<Customer>> {
public:
    using Select = std::function<QList<Customer>(const CustomersState&)>;

    CustomerListController(ProviderContainer& container, Select select, bool listOnly = false);

private:
    void recompute();

    Select select_;
    bool listOnly_ = false;
    std::optional<quint64> madeFrom_;  // the list revision last selected from
    ProviderWatch<CustomersController> customers_;
};

}  // namespace dovrel
