/*
 * Answers the delete permission question and switches one customer's active flag, going through
 * the controller so that storing and publishing stay there.
 */
#include "features/customers/application/customer_changes.h"

#include "core/state/provider_container.h"
#include "features/customers/application/customers_controller.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"

namespace dovrel {

bool mayDeleteCustomers(ProviderContainer& container) {
    return container.read(permissionAccessProvider).state().can(PermissionKeys::recordsDelete);
}

bool setCustomerActive(CustomersController& customers, const QString& id, bool isActive) {
    for (const Customer& c : customers.state().customers) {
        if (c.id != id) continue;
        Customer::Changes changes;
        changes.isActive = isActive;
        // Returning at once matters: a successful update replaces the list this loop is walking.
        return customers.updateCustomer(c.copyWith(changes));
    }
    return true;
}

}  // namespace dovrel
