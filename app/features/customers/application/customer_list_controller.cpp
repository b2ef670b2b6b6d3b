#include "features/customers/application/customer_list_controller.h"

#include "features/customers/application/customers_providers.h"

namespace dovrel {

CustomerListController::CustomerListController(ProviderContainer& container, Select select)
    : select_(std::move(select)),
      customers_(container, customersProvider, this,
                 [this](CustomersController&) { recompute(); }) {
    recompute();
}

void CustomerListController::recompute() {
    QList<Customer> next = select_(customers_.current().state());
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
