/*
 * Keeps a list selected from the customers state and publishes it only when the selection really
 * differs.
 */
#include "features/customers/application/customer_list_controller.h"

#include "features/customers/application/customers_providers.h"

namespace dovrel {

CustomerListController::CustomerListController(ProviderContainer& container, Select select,
                                               bool listOnly)
    : select_(std::move(select)),
      listOnly_(listOnly),
      customers_(container, customersProvider, this,
                 [this](CustomersController&) { recompute(); }) {
    recompute();
}

void CustomerListController::recompute() {
    const CustomersController& source = customers_.current();
    // madeFrom_ starts empty, so the first call from the constructor never stops here and the list
    // is filled once at the start.
    if (listOnly_ && madeFrom_ == source.listRevision()) return;
    madeFrom_ = source.listRevision();
    QList<Customer> next = select_(source.state());
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
