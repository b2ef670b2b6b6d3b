/*
 * Merges four watched providers into one changed() signal and answers the branches screen from
 * their current state. Nothing is cached, so an answer matches the state at the time of the call.
 */
#include "shell/shell_branch_activity.h"

#include "features/products/application/products_providers.h"
#include "features/purchases/application/purchases_providers.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"

namespace dovrel {

// The sales and purchases watches serve the signal alone; no method here reads their state.
ShellBranchActivity::ShellBranchActivity(ProviderContainer& container)
    : inventory_(container, productInventoryProvider, this,
                 [this](ProductInventoryNotifier&) { Q_EMIT changed(); }),
      sales_(container, salesInvoicesProvider, this,
             [this](SalesInvoicesController&) { Q_EMIT changed(); }),
      purchases_(container, purchaseProvider, this,
                 [this](PurchaseController&) { Q_EMIT changed(); }),
      access_(container, permissionAccessProvider, this,
              [this](PermissionAccessController&) { Q_EMIT changed(); }) {}

QHash<QString, int> ShellBranchActivity::availableItems() const {
    QHash<QString, int> counts;
    const BranchStockState& stock = inventory_.current().state();
    for (auto branch = stock.cbegin(); branch != stock.cend(); ++branch) {
        int n = 0;
        // Counts products, not pieces: quantities 3, 0, -1 and 5 give 2. A branch with nothing in
        // stock keeps an entry of 0.
        for (const qint64 quantity : branch.value()) n += quantity > 0;
        counts.insert(branch.key(), n);
    }
    return counts;
}

bool ShellBranchActivity::canDeleteRecords() const {
    return access_.current().state().can(PermissionKeys::recordsDelete);
}

}  // namespace dovrel
