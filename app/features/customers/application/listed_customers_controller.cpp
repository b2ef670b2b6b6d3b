/*
 * Turns the customers controller's state into row positions: the watch calls recompute, which
 * filters the current state and publishes only when the positions or the list revision changed.
 */
#include "features/customers/application/listed_customers_controller.h"

#include "features/customers/application/customers_providers.h"
#include "features/customers/domain/customer_filter.h"

namespace dovrel {

ListedCustomersController::ListedCustomersController(ProviderContainer& container)
    : customers_(container, customersProvider, this,
                 [this](CustomersController&) { recompute(); }) {
    recompute();
}

void ListedCustomersController::recompute() {
    const CustomersController& source = customers_.current();
    QList<qsizetype> rows = filterCustomerRows(source.state());
    // Compared before madeFrom_ is overwritten; afterwards the revisions would match every time.
    const bool sameList = source.listRevision() == madeFrom_;
    madeFrom_ = source.listRevision();
    // The same positions over a changed list still show new figures.
    if (!sameList || rows != state()) setState(std::move(rows));
}

}  // namespace dovrel
