#include "features/sales_invoice/application/sales_invoices_controller.h"

#include "features/sales_invoice/application/sales_provider.h"

namespace dovrel {

SalesInvoicesController::SalesInvoicesController(ProviderContainer& container)
    : sales_(container, salesProvider, this, [this](SalesController&) { recompute(); }) {
    recompute();
}

void SalesInvoicesController::recompute() {
    const QList<Sale>& sales = sales_.current().state().sales;
    // Draft edits leave the list as it is: it is shared, not compared.
    if (!sales.isSharedWith(state())) setState(sales);
}

}  // namespace dovrel
