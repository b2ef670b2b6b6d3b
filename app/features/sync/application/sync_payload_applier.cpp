#include "features/sync/application/sync_payload_applier.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_provider.h"
#include "features/customers/application/customer_debt_payments_provider.h"
#include "features/customers/application/customers_provider.h"
#include "features/products/application/product_catalog_provider.h"
#include "features/users/application/user_roles_provider.h"
#include "features/users/application/users_provider.h"

namespace dovrel {

void applySyncPayload(ProviderContainer& container, const SyncPayload& payload) {
    if (payload.branches) container.read(branchesProvider).replaceAll(*payload.branches);
    if (payload.categories) {
        container.read(productCatalogProvider).replaceCategories(*payload.categories);
    }
    if (payload.products) container.read(productCatalogProvider).replaceProducts(*payload.products);
    if (payload.customers) container.read(customersProvider).replaceAll(*payload.customers);
    // Both refuse (and say so) while local changes of their list wait to be pushed.
    if (payload.userRoles) container.read(userRolesProvider).replaceAll(*payload.userRoles);
    if (payload.systemUsers) container.read(usersProvider).replaceAll(*payload.systemUsers);
    if (payload.debtPayments) {
        container.read(customerDebtPaymentsProvider).replaceAll(*payload.debtPayments);
    }
    LocalDatabaseService& db = *container.read(localDatabaseProvider);
    if (payload.paymentMethods) db.replacePaymentMethods(*payload.paymentMethods);
    if (!payload.settings.empty()) db.savePosSettings(payload.settings);
}

}  // namespace dovrel
