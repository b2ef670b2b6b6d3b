#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/sales_invoice/application/sales_controller.h"

#include <QList>

namespace dovrel {

// The sales list of the sale controller, recorded sales and held drafts alike, newest first;
// follows it.
class SalesInvoicesController final : public StateController<QList<Sale>> {
public:
    explicit SalesInvoicesController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<SalesController> sales_;
};

}  // namespace dovrel
