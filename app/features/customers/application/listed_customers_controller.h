#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/customers/application/customers_controller.h"

#include <QList>

namespace dovrel {

// What the customers screen lists under its filters, as positions into the customers' list in
// list order. Changes whenever the rows or any customer change.
class ListedCustomersController final : public StateController<QList<qsizetype>> {
public:
    explicit ListedCustomersController(ProviderContainer& container);

    // The list the positions point into; it lives in the customers controller.
    const QList<Customer>& customers() const { return customers_.current().state().customers; }

private:
    void recompute();

    ProviderWatch<CustomersController> customers_;
    quint64 madeFrom_ = 0;  // the list revision the rows were taken from
};

}  // namespace dovrel
