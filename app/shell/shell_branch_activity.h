#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branch_activity.h"
#include "features/products/application/product_inventory_notifier.h"
#include "features/purchases/application/purchase_controller.h"
#include "features/sales_invoice/application/sales_invoices_controller.h"
#include "features/users/application/permission_access_controller.h"

namespace dovrel {

// The branches screen's view of the stock, the sales, the purchases and the signed-in user's
// permissions.
class ShellBranchActivity final : public BranchActivity {
public:
    explicit ShellBranchActivity(ProviderContainer& container);

    QHash<QString, int> availableItems() const override;
    bool canDeleteRecords() const override;

private:
    ProviderWatch<ProductInventoryNotifier> inventory_;
    ProviderWatch<SalesInvoicesController> sales_;
    ProviderWatch<PurchaseController> purchases_;
    ProviderWatch<PermissionAccessController> access_;
};

}  // namespace dovrel
