#pragma once

#include "core/state/controller.h"
#include "core/state/provider_watch.h"
#include "features/sales_invoice/application/sales_controller.h"

#include <QList>

namespace dovrel {

// The sales list: recorded sales and held drafts alike, newest first, read from
// the store a page at a time. It tells its watchers when a sale is stored, not
// at every draft edit.
class SalesInvoicesController final : public Controller {
public:
    explicit SalesInvoicesController(ProviderContainer& container);

    QList<Sale> page(qsizetype offset, qsizetype limit) const {
        return sales_.current().storedSales(offset, limit);
    }

private:
    ProviderWatch<SalesController> sales_;
    const SalesController* followed_ = nullptr;
    quint64 revision_ = 0;
};

}  // namespace dovrel
