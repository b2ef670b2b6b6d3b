/*
 * Checks how a queued job becomes a database row with toRow() and is read back with fromRow(). The
 * tests start from the job made by failedJob() and change one thing at a time. They separate two
 * kinds of odd input: an unknown status or operation text is read as a fallback value, while a
 * missing required value, a wrong column type or unreadable content throws RowMappingError.
 */
#include "features/sync/domain/offline_sync_job.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

using Json = nlohmann::ordered_json;

// Gives the optional and counted fields real values, so that one lost on the way to the row or
// back shows up. The operation type is left at its default, which the row test expects to be
// "sale".
OfflineSyncJob failedJob() {
    OfflineSyncJob job;
    job.id = QStringLiteral("queue-sale-s-17");
    job.referenceId = QStringLiteral("s-17");
    job.documentNumber = QStringLiteral("SAL-20260419-0017");
    job.payload = Json::parse(R"({"id":"s-17","customerName":"زبون نقدي","total":1500.0,
                                  "items":[{"quantity":2,"unitPrice":750.0}]})");
    job.status = SyncQueueStatus::failed;
    job.retryCount = 2;
    // The two times cover both kinds of fraction: 120457 microseconds need all six digits, while
    // 7000 are exactly 7 milliseconds.
    job.createdAt = localTime(2026, 4, 19, 10, 30, 0, 120457);
    job.updatedAt = localTime(2026, 4, 19, 11, 0, 5, 7000);
    job.errorMessage = QStringLiteral("Server connection failed.");
    return job;
}

TEST(OfflineSyncJob, RowRoundTrip) {
    const OfflineSyncJob job = failedJob();
    const DbRow row = job.toRow();

    QStringList columns;
    for (const auto& column : row.columns()) columns << column.first;
    // Compares the order of the columns as well as their names.
    EXPECT_EQ(columns, QStringList({u"id"_s, u"operation_type"_s, u"reference_id"_s,
                                    u"document_number"_s, u"payload"_s, u"status"_s,
                                    u"retry_count"_s, u"error_message"_s, u"created_at"_s,
                                    u"updated_at"_s}));
    EXPECT_EQ(row.value(QStringLiteral("status")), SqlValue(QStringLiteral("failed")));
    EXPECT_EQ(row.value(QStringLiteral("operation_type")), SqlValue(QStringLiteral("sale")));
    // The value's type counts too: the retry count must be an integer, not the real 2.0 or the
    // text "2".
    EXPECT_EQ(row.value(QStringLiteral("retry_count")), SqlValue(std::int64_t{2}));
    EXPECT_EQ(row.value(QStringLiteral("created_at")),
              SqlValue(QStringLiteral("2026-04-19T10:30:00.120457")));
    // reals keep their fraction in the stored payload
    EXPECT_TRUE(row.requiredText(QStringLiteral("payload")).contains(u"\"total\":1500.0"));

    const OfflineSyncJob back = OfflineSyncJob::fromRow(row);
    EXPECT_EQ(back, job);
    // Equal jobs could still hide 1500.0 having turned into 1500, as the two compare equal; the
    // dumped text tells them apart.
    EXPECT_EQ(back.payload.dump(), job.payload.dump());

    OfflineSyncJob noError = job;
    noError.errorMessage.reset();
    const DbRow noErrorRow = noError.toRow();
    // A job without an error stores NULL, not an empty text, and reads back as having no message.
    EXPECT_TRUE(isNull(noErrorRow.value(QStringLiteral("error_message"))));
    EXPECT_EQ(OfflineSyncJob::fromRow(noErrorRow), noError);
}

TEST(OfflineSyncJob, UnknownTextsReadAsTheFallbacks) {
    struct Case {
        QString status;
        SyncQueueStatus expected;
    };
    // The texts are matched exactly, case included. Anything unknown becomes pending, so such a
    // job still counts as waiting instead of passing for synced.
    const Case cases[] = {
        {QStringLiteral("pending"), SyncQueueStatus::pending},
        {QStringLiteral("syncing"), SyncQueueStatus::syncing},
        {QStringLiteral("synced"), SyncQueueStatus::synced},
        {QStringLiteral("failed"), SyncQueueStatus::failed},
        {QStringLiteral("SYNCED"), SyncQueueStatus::pending},
        {QStringLiteral("done"), SyncQueueStatus::pending},
        {QString(), SyncQueueStatus::pending},
    };
    for (const Case& c : cases) {
        // A fresh row for each case, so nothing carries over from the one before.
        DbRow row = failedJob().toRow();
        row.set(QStringLiteral("status"), c.status);
        row.set(QStringLiteral("operation_type"), QStringLiteral("refund"));
        const OfflineSyncJob job = OfflineSyncJob::fromRow(row);
        EXPECT_EQ(job.status, c.expected) << c.status.toStdString();
        // "refund" is no known operation and is read as a sale, whatever the status beside it.
        EXPECT_EQ(job.operationType, SyncOperationType::sale);
    }
}

TEST(OfflineSyncJob, RowsThatBreakTheStoredFormFailToRead) {
    struct Case {
        const char* column;
        SqlValue value;
    };
    // The payload has to be a JSON object, so an array, a string, null and broken text all fail.
    // The retry count must be stored as an integer. A NULL status throws, unlike an unknown text,
    // and error_message may be NULL but not a number.
    const Case cases[] = {
        {"payload", QStringLiteral("[1,2]")},
        {"payload", QStringLiteral("\"text\"")},
        {"payload", QStringLiteral("null")},
        {"payload", QStringLiteral("{not json")},
        {"retry_count", QStringLiteral("2")},
        {"retry_count", 2.0},
        {"retry_count", std::monostate{}},
        {"created_at", QStringLiteral("yesterday")},
        {"updated_at", std::monostate{}},
        {"id", std::monostate{}},
        {"status", std::monostate{}},
        {"error_message", std::int64_t{5}},
    };
    for (const Case& c : cases) {
        DbRow row = failedJob().toRow();
        // Only this column differs from a row that reads well, so the exception can be traced to
        // it.
        row.set(QString::fromLatin1(c.column), c.value);
        EXPECT_THROW(OfflineSyncJob::fromRow(row), RowMappingError) << c.column;
    }
}

}  // namespace
}  // namespace dovrel
