#include "features/sync/application/sync_payload_applier.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/sync/data/unconfirmed_customers.h"
#include "features/users/application/users_providers.h"
#include "shared/data/synced_tables.h"

#include <exception>

namespace dovrel {

namespace {

void applyLists(ProviderContainer& container, LocalDatabaseService& db,
                const SyncPayload& payload) {
    if (payload.branches) container.read(branchesProvider).replaceAll(*payload.branches);
    if (payload.categories || payload.products) {
        container.read(productCatalogProvider)
            .replaceFromServer(payload.categories, payload.products);
    }
    if (payload.customers) {
        container.read(customersProvider)
            .replaceFromServer(*payload.customers, unconfirmedCustomerIds(db));
    }
    // Both refuse (and say so) while local changes of their list wait to be pushed.
    if (payload.userRoles) container.read(userRolesProvider).replaceAll(*payload.userRoles);
    if (payload.systemUsers) container.read(usersProvider).replaceAll(*payload.systemUsers);
    if (payload.debtPayments) {
        container.read(customerDebtPaymentsProvider).replaceAll(*payload.debtPayments);
    }
    if (payload.paymentMethods) replacePaymentMethods(db, *payload.paymentMethods);
    if (!payload.settings.empty()) db.savePosSettings(payload.settings);
}

// Records built before the download would write their old values back at their next save: they
// are built again from what is stored, and the screens follow the new ones.
void reloadSettings(ProviderContainer& container) {
    container.invalidate(storeSettingsProvider);
    container.invalidate(invoiceDesignSettingsProvider);
    container.invalidate(labelDesignSettingsProvider);
    container.invalidate(operationalSettingsProvider);
    container.invalidate(systemPreferencesProvider);
}

}  // namespace

void applySyncPayload(ProviderContainer& container, const SyncPayload& payload,
                      const std::function<void()>& alongside) {
    LocalDatabaseService& db = *container.read(localDatabaseProvider);
    const auto work = [&] {
        applyLists(container, db, payload);
        if (alongside) alongside();
    };
    try {
        if (!db.runInOperationalTransaction([&](SqliteDatabase&) { work(); })) work();
    } catch (const std::exception&) {
        // The owners published the server's lists before the store rolled them back.
        if (payload.branches) container.invalidate(branchesProvider);
        if (payload.categories || payload.products) container.invalidate(productCatalogProvider);
        if (payload.customers) container.invalidate(customersProvider);
        if (payload.userRoles) container.invalidate(userRolesProvider);
        if (payload.systemUsers) container.invalidate(usersProvider);
        if (payload.debtPayments) container.invalidate(customerDebtPaymentsProvider);
        throw;
    }
    if (!payload.settings.empty()) reloadSettings(container);
}

}  // namespace dovrel
