#pragma once

#include "core/database/db_row.h"
#include "core/utils/date_time.h"
#include "features/sync/domain/sync_operation_type.h"
#include "features/sync/domain/sync_queue_status.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace dovrel {

struct OfflineSyncJob {
    QString id;  // "queue-sale-" + the sale id
    SyncOperationType operationType = SyncOperationType::sale;
    QString referenceId;
    QString documentNumber;
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    SyncQueueStatus status = SyncQueueStatus::pending;
    int retryCount = 0;
    TimePoint createdAt{};
    TimePoint updatedAt{};
    std::optional<QString> errorMessage;

    // The job as a push marks it: the status and its time; only a failed job keeps an error
    // text (the given one, else the one it had); the retry count raised when asked.
    void mark(SyncQueueStatus newStatus, TimePoint at, const std::optional<QString>& error,
              bool incrementRetry);

    // The ten columns of offline_sales_queue, error_message before created_at.
    DbRow toRow() const;
    // Throws RowMappingError for a row that breaks the stored form.
    static OfflineSyncJob fromRow(const DbRow& row);

    friend bool operator==(const OfflineSyncJob&, const OfflineSyncJob&) = default;
};

}  // namespace dovrel
