#pragma once

#include "core/state/controller.h"
#include "core/state/provider_watch.h"
#include "features/sales_invoice/application/sales_controller.h"

#include <QList>

namespace dovrel {

// The sales list of the sale controller, recorded sales and held drafts alike, newest first.
// It shows the controller's own list rather than a copy, and tells its watchers only when the
// list changes, not at every draft edit.
class SalesInvoicesController final : public Controller {
public:
    explicit SalesInvoicesController(ProviderContainer& container);

    const QList<Sale>& state() const { return sales_.current().state().sales; }

private:
    ProviderWatch<SalesController> sales_;
    const SalesController* followed_ = nullptr;
    quint64 revision_ = 0;
};

}  // namespace dovrel
