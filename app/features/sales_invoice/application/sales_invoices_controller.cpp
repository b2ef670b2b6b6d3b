#include "features/sales_invoice/application/sales_invoices_controller.h"

#include "features/sales_invoice/application/sales_invoice_providers.h"

namespace dovrel {

SalesInvoicesController::SalesInvoicesController(ProviderContainer& container)
    : sales_(container, salesProvider, this, [this](SalesController& sales) {
          // A new controller (after the store switch) always brings a new list.
          if (&sales == followed_ && sales.salesRevision() == revision_) return;
          followed_ = &sales;
          revision_ = sales.salesRevision();
          Q_EMIT changed();
      }) {
    followed_ = &sales_.current();
    revision_ = followed_->salesRevision();
}

}  // namespace dovrel
