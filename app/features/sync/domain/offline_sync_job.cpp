/*
 * Carries a queue job between memory and its stored row, and changes its state during a push.
 * toRow and fromRow share column names and text forms, so a change to one needs the other; the
 * payload and the times are text in the row and are parsed again on reading.
 */
#include "features/sync/domain/offline_sync_job.h"

namespace dovrel {

void OfflineSyncJob::mark(SyncQueueStatus newStatus, TimePoint at,
                          const std::optional<QString>& error, bool incrementRetry) {
    status = newStatus;
    updatedAt = at;
    if (incrementRetry) ++retryCount;
    // A job that fails with "timeout" and fails again without a text keeps "timeout"; a later move
    // to another status clears it, even if an error is passed.
    if (newStatus != SyncQueueStatus::failed) {
        errorMessage.reset();
    } else if (error) {
        errorMessage = error;
    }
}

DbRow OfflineSyncJob::toRow() const {
    DbRow row;
    row.set(QStringLiteral("id"), id);
    row.set(QStringLiteral("operation_type"), syncOperationTypeDbValue(operationType));
    row.set(QStringLiteral("reference_id"), referenceId);
    row.set(QStringLiteral("document_number"), documentNumber);
    row.set(QStringLiteral("payload"), QString::fromStdString(payload.dump()));
    row.set(QStringLiteral("status"), syncQueueStatusDbValue(status));
    row.set(QStringLiteral("retry_count"), static_cast<std::int64_t>(retryCount));
    // An absent error is written as SQL NULL, not as an empty text.
    row.set(QStringLiteral("error_message"),
            errorMessage ? SqlValue(*errorMessage) : SqlValue(std::monostate{}));
    row.set(QStringLiteral("created_at"), toIsoLocal(createdAt));
    row.set(QStringLiteral("updated_at"), toIsoLocal(updatedAt));
    return row;
}

OfflineSyncJob OfflineSyncJob::fromRow(const DbRow& row) {
    OfflineSyncJob job;
    job.id = row.requiredText(QStringLiteral("id"));
    job.operationType =
        syncOperationTypeFromDbValue(row.requiredText(QStringLiteral("operation_type")));
    job.referenceId = row.requiredText(QStringLiteral("reference_id"));
    job.documentNumber = row.requiredText(QStringLiteral("document_number"));
    const QString payloadText = row.requiredText(QStringLiteral("payload"));
    // The false turns off parser exceptions: malformed text gives a discarded value, so bad JSON
    // and valid JSON such as [1] end in the same RowMappingError.
    auto payload = nlohmann::ordered_json::parse(payloadText.toStdString(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) {
        throw RowMappingError("queue payload is not a JSON object");
    }
    job.payload = std::move(payload);
    // An unknown status does not fail the row but becomes pending, unlike a bad payload or time.
    job.status = syncQueueStatusFromDbValue(row.requiredText(QStringLiteral("status")));
    job.retryCount = static_cast<int>(row.requiredInt(QStringLiteral("retry_count")));
    job.errorMessage = row.optionalText(QStringLiteral("error_message"));
    const auto created = parseIso(row.requiredText(QStringLiteral("created_at")));
    const auto updated = parseIso(row.requiredText(QStringLiteral("updated_at")));
    if (!created || !updated) throw RowMappingError("queue job time is not ISO-8601");
    job.createdAt = *created;
    job.updatedAt = *updated;
    return job;
}

}  // namespace dovrel
