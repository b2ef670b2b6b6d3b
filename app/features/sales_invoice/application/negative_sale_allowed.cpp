/*
 * Reads the setting and the permission from the container at each call, so a change to either
 * counts the next time; with the setting off, the permission is not read.
 */
#include "features/sales_invoice/application/negative_sale_allowed.h"

#include "core/state/provider_container.h"
#include "features/settings/application/settings_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"

namespace dovrel {

bool negativeSaleAllowed(ProviderContainer& container) {
    return container.read(operationalSettingsProvider).state().allowNegativeStockSales &&
           container.read(permissionAccessProvider).state().can(PermissionKeys::posNegativeSale);
}

}  // namespace dovrel
