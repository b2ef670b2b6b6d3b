#include "features/sync/application/sync_payload_applier.h"

#include "core/database/document_branch_gate.h"
#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/sync/data/unconfirmed_customers.h"
#include "features/sync/sync_log.h"
#include "features/users/application/users_providers.h"
#include "shared/data/synced_tables.h"

#include <QDebug>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <exception>

namespace dovrel {

namespace {

nlohmann::ordered_json changedSettings(LocalDatabaseService& db,
                                       const nlohmann::ordered_json& settings);

// The catalog and customers planned on a worker, their rows written already.
struct Planned {
    const CatalogDownload* catalog = nullptr;
    const CustomersDownload* customers = nullptr;

    bool catalogChanges() const { return catalog && catalog->changes(); }
    bool customersChange() const { return customers && customers->changes(); }
};

void applyLists(ProviderContainer& container, LocalDatabaseService& db,
                const SyncPayload& payload, const nlohmann::ordered_json& settings,
                const Planned& planned = {}) {
    // A list the same as the one held is not written again, nor heard by those that follow it.
    if (payload.branches && !(container.exists(branchesProvider) &&
                              container.read(branchesProvider).state() == *payload.branches)) {
        container.read(branchesProvider).replaceAll(*payload.branches);
    }
    if (payload.categories || payload.products) {
        container.read(productCatalogProvider)
            .replaceFromServer(payload.categories, payload.products);
    } else if (planned.catalogChanges() && container.exists(productCatalogProvider)) {
        // One not built yet reads the store, which holds the plan by then.
        container.read(productCatalogProvider).adoptDownload(*planned.catalog);
    }
    if (payload.customers) {
        container.read(customersProvider)
            .replaceFromServer(*payload.customers, unconfirmedCustomerIds(db));
    } else if (planned.customersChange() && container.exists(customersProvider)) {
        container.read(customersProvider).adoptDownload(*planned.customers);
    }
    // Both refuse (and say so) while local changes of their list wait to be pushed.
    if (payload.userRoles) container.read(userRolesProvider).replaceAll(*payload.userRoles);
    if (payload.systemUsers) container.read(usersProvider).replaceAll(*payload.systemUsers);
    if (payload.debtPayments) {
        container.read(customerDebtPaymentsProvider).replaceAll(*payload.debtPayments);
    }
    if (payload.paymentMethods) replacePaymentMethods(db, *payload.paymentMethods);
    if (!settings.empty()) db.savePosSettings(settings);
}

// The entries of the server's settings that differ from the stored ones; all of them when the
// stored ones cannot be read.
nlohmann::ordered_json changedSettings(LocalDatabaseService& db,
                                       const nlohmann::ordered_json& settings) {
    if (settings.empty()) return settings;
    QStringList keys;
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        keys << QString::fromStdString(it.key());
    }
    nlohmann::ordered_json stored;
    try {
        stored = db.loadPosSettings(keys);
    } catch (const std::exception& e) {
        qCWarning(logSync, "the stored settings cannot be compared; all are written: %s", e.what());
        return settings;
    }
    nlohmann::ordered_json changed = nlohmann::ordered_json::object();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const auto held = stored.find(it.key());
        if (held == stored.end() || *held != it.value()) changed[it.key()] = it.value();
    }
    return changed;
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

// The owners published the server's lists before the store rolled them back.
void forgetApplied(ProviderContainer& container, const SyncPayload& payload,
                   const Planned& planned = {}) {
    if (payload.branches) container.invalidate(branchesProvider);
    if (payload.categories || payload.products || planned.catalogChanges()) {
        container.invalidate(productCatalogProvider);
    }
    if (payload.customers || planned.customersChange()) container.invalidate(customersProvider);
    if (payload.userRoles) container.invalidate(userRolesProvider);
    if (payload.systemUsers) container.invalidate(usersProvider);
    if (payload.debtPayments) container.invalidate(customerDebtPaymentsProvider);
}

}  // namespace

void applySyncPayload(ProviderContainer& container, const SyncPayload& payload,
                      const std::function<void()>& alongside) {
    LocalDatabaseService& db = *container.read(localDatabaseProvider);
    // The server's records, not documents written here: the branch gate lets them through.
    const DownloadWrites download(db.operationalDatabase().get());
    nlohmann::ordered_json settings;
    const auto work = [&] {
        settings = changedSettings(db, payload.settings);
        applyLists(container, db, payload, settings);
        if (alongside) alongside();
    };
    try {
        if (!db.runInOperationalTransaction([&](SqliteDatabase&) { work(); })) work();
    } catch (const std::exception&) {
        forgetApplied(container, payload);
        throw;
    }
    if (!settings.empty()) reloadSettings(container);
}

void applySyncDownload(ProviderContainer& container, SyncDownloadJob::Ready& ready,
                       const std::function<void()>& alongside,
                       const std::function<void()>& commit) {
    LocalDatabaseService& db = *container.read(localDatabaseProvider);
    const Planned planned{&ready.catalog, &ready.customers};
    nlohmann::ordered_json settings;
    try {
        db.runWithOperationalConnection(ready.connection, [&] {
            db.runInOperationalTransaction([&](SqliteDatabase&) {
                settings = changedSettings(db, ready.payload.settings);
                applyLists(container, db, ready.payload, settings, planned);
                if (alongside) alongside();
            });
            commit();
        });
    } catch (const std::exception&) {
        forgetApplied(container, ready.payload, planned);
        throw;
    }
    // What the preload read for a catalog not built yet is older than the store now.
    if (planned.catalogChanges() && !container.exists(productCatalogProvider) &&
        container.exists(catalogPreloadProvider)) {
        container.read(catalogPreloadProvider).storeRewritten(ready.catalog.stored);
    }
    if (!settings.empty()) reloadSettings(container);
}

}  // namespace dovrel
