/*
 * Writes quick deliveries to the container's local database and reads them back from it. addEntry
 * turns both an exception and a false answer from the transaction into a logged false, and
 * announces a stored row through changed(). freeId and latest log a failed read and still return a
 * value.
 */
#include "features/quick_actions/application/quick_delivery_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/quick_actions/data/stored_quick_deliveries.h"
#include "features/quick_actions/quick_actions_log.h"

#include <exception>

namespace dovrel {

QuickDeliveryController::QuickDeliveryController(ProviderContainer& container)
    : container_(container) {}

bool QuickDeliveryController::addEntry(const QuickDeliveryEntry& entry) {
    bool stored = false;
    try {
        stored = container_.read(localDatabaseProvider)
                     ->runInOperationalTransaction(
                         [&](SqliteDatabase& db) { insertQuickDelivery(db, entry); });
    } catch (const std::exception& e) {
        qCWarning(logQuickActions, "the delivery %s could not be stored: %s",
                  qUtf8Printable(entry.id), e.what());
        return false;
    }
    // A false answer comes without an exception, so the catch above does not cover it.
    if (!stored) {
        qCWarning(logQuickActions, "no store is open: the delivery %s is not kept",
                  qUtf8Printable(entry.id));
        return false;
    }
    // Emitted last, so that a write that failed wakes no listener.
    Q_EMIT changed();
    return true;
}

QString QuickDeliveryController::freeId(std::int64_t micros) const {
    QString id = QStringLiteral("quick-delivery-%1").arg(micros);
    try {
        // The lambda raises this method's own copy of micros: with the ids ending in 100 and 101
        // stored, a call with 100 gives 102.
        container_.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& db) {
            while (isQuickDeliveryIdTaken(db, id)) id = QStringLiteral("quick-delivery-%1").arg(++micros);
        });
    } catch (const std::exception& e) {
        qCWarning(logQuickActions, "the stored deliveries could not be read: %s", e.what());
    }
    return id;
}

QList<QuickDeliveryEntry> QuickDeliveryController::latest(int limit) const {
    QList<QuickDeliveryEntry> entries;
    try {
        // The clock is read once, so the rows of one call that lack a usable time share the same
        // one.
        container_.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& db) {
            entries = readQuickDeliveries(db, limit, platform().clock->now());
        });
    } catch (const std::exception& e) {
        qCWarning(logQuickActions, "the deliveries could not be read: %s", e.what());
    }
    // A failed read leaves the list empty, the same answer as a store without deliveries.
    return entries;
}

}  // namespace dovrel
