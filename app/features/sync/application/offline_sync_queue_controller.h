#pragma once

#include "core/state/state_controller.h"
#include "features/sync/domain/offline_sync_job.h"
#include "shared/models/sale.h"

#include <QList>
#include <QStringList>

namespace dovrel {

class LocalDatabaseService;
class ProviderContainer;

// The jobs of the open store's sale queue that wait for the server (all but the synced ones),
// newest first. Every sale is queued, so the synced jobs grow without end and stay in the store.
// Loaded while it is built; a queue that cannot be read is logged and shows empty. A queued sale
// joins the list by itself: the jobs already listed are not read again, so a sale costs the same
// however long the shop has been offline.
class OfflineSyncQueueController final : public StateController<QList<OfflineSyncJob>> {
public:
    explicit OfflineSyncQueueController(ProviderContainer& container);

    // Reloads the waiting jobs.
    void refresh();
    // The listed jobs as a push has just marked them in the store, without reading the queue
    // again; a synced job leaves the list.
    // The jobs a push found waiting: those sent are shown syncing, those it could not read stay
    // as they are, and a listed job that is neither no longer waits.
    void showPushed(const QStringList& sent, const QStringList& unread, TimePoint at);
    void showMarked(const QStringList& ids, SyncQueueStatus status, TimePoint at,
                    const std::optional<QString>& errorMessage = std::nullopt,
                    bool incrementRetry = false);
    // Queues a pending job for a saved sale as a new row, never replacing a stored job. Called
    // inside the sale's transaction it joins it, so the sale and its job are stored together;
    // the job joins the list on the next turn of the event loop, once that transaction has ended
    // and only if it was kept.
    // Nothing is queued without an open store. Throws what the database throws.
    void enqueueSale(const Sale& sale);

private:
    void listQueued();

    LocalDatabaseService& database_;
    // Ids stored since the last turn, waiting to be listed once their transaction has ended.
    QList<QString> queued_;
};

}  // namespace dovrel
