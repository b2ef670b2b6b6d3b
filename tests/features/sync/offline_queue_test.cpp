/*
 * Puts sales into the queue of work waiting for the server and compares three views of it: the
 * rows that fetchJobs reads from the store, the controller's list, and the pending count.
 * enqueueSale writes its row at once, while the list catches up in a deferred reload, so a test
 * calls settle() or refresh() before it reads state(). A session has to be saved first, because a
 * sale queued without one leaves no row. The fixture's clock moves only when a test moves it,
 * which makes timestamps, the order of jobs and the generated ids exact.
 */
#include "sync_fixture.h"

#include "core/database/sqlite_database.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/data/offline_sales_queue.h"

namespace dovrel::test {
namespace {

class OfflineQueueTest : public SyncTest {
protected:
    OfflineSyncQueueController& queue() { return app().read(offlineSyncQueueProvider); }
    // Reads the count's own provider, not the size of the list, so that a test can catch the two
    // drifting apart.
    int pendingCount() { return app().read(pendingSyncJobsCountProvider).state(); }
    // The deferred reload of the list after an enqueue.
    void settle() { QTest::qWait(10); }
};

TEST_F(OfflineQueueTest, ASavedSaleIsQueuedAsAPendingJobWithItsPayload) {
    signIn();
    Sale overpaid = savedSale(QStringLiteral("sale-7"), QStringLiteral("INV-0007"));
    // The total is 3 x 1000 - 500 = 2500, so paying 3000 would leave -500; the payload below
    // expects remainingBalance to stop at 0.0.
    overpaid.paidAmount = 3000;  // more than the total
    // The cleared customer and due date must still appear in the payload as null keys, since the
    // whole text is compared.
    overpaid.customerId.reset();
    overpaid.dueDate.reset();
    queue().enqueueSale(overpaid);
    settle();

    ASSERT_EQ(queue().state().size(), 1);
    const OfflineSyncJob job = queue().state().constFirst();
    // The id is "queue-sale-" followed by the sale's id, which here itself starts with "sale-".
    EXPECT_EQ(job.id, QStringLiteral("queue-sale-sale-7"));
    EXPECT_EQ(job.referenceId, QStringLiteral("sale-7"));
    EXPECT_EQ(job.documentNumber, QStringLiteral("INV-0007"));
    EXPECT_EQ(job.status, SyncQueueStatus::pending);
    EXPECT_EQ(job.retryCount, 0);
    // Exact equality works because the clock has not moved since the enqueue; settle() waits in
    // real time only.
    EXPECT_EQ(job.createdAt, env.clock().now());
    EXPECT_EQ(job.updatedAt, env.clock().now());
    EXPECT_EQ(job.errorMessage, std::nullopt);
    // The dumped text is compared because 3000 and 3000.0 are equal as Json values but differ as
    // text, and the payload has to keep its reals.
    EXPECT_EQ(job.payload.dump(),
              Json::parse(R"({"id":"sale-7","invoiceNumber":"INV-0007","customerId":null,
                  "customerName":"أبو علي","branchId":"branch-2","type":"delivery",
                  "subtotal":3000.0,"discount":500.0,"tax":0.0,"total":2500.0,
                  "note":"باب خلفي","paymentMethodId":"pm-cash","paymentMethodName":"نقدي",
                  "paidAmount":3000.0,"dueDate":null,"remainingBalance":0.0,
                  "createdAt":"2026-04-19T10:15:30.250",
                  "items":[{"id":"line-1","productId":"prod-1","productName":"شاي",
                            "unitName":"علبة","quantity":3,"unitPrice":1000.0,"discount":500.0,
                            "total":2500.0}]})")
                  .dump());

    // One second later, so the new job is the newest and comes first in fetchJobs.
    env.clock().advance(std::chrono::seconds(1));
    queue().enqueueSale(savedSale(QStringLiteral("sale-8"), QStringLiteral("INV-0008")));
    // No settle() is needed here: this reads the store, which already has the row.
    const Json owing = fetchJobs(*db).constFirst().payload;
    EXPECT_EQ(owing.at("customerId"), "cust-9");
    EXPECT_EQ(owing.at("dueDate"), "2026-05-01T00:00:00.000");
    EXPECT_EQ(owing.at("remainingBalance").dump(), "1500.0");
}

TEST_F(OfflineQueueTest, AQueuedJobIsNeverReplaced) {
    signIn();
    const Sale earlier = savedSale(QStringLiteral("sale-1"), QStringLiteral("INV-1"));
    // The same sale id under another number: had the stored row been replaced, it would show
    // INV-9.
    Sale later = savedSale(QStringLiteral("sale-1"), QStringLiteral("INV-9"));
    later.total = 9999;
    queue().enqueueSale(earlier);
    // Marked synced before the sale is queued again, so that a replacement would also show as a
    // status gone back to pending.
    markJobStatus(*db, QStringLiteral("queue-sale-sale-1"), SyncQueueStatus::synced);
    // Twice in the same microsecond: each still gets its own key.
    queue().enqueueSale(later);
    queue().enqueueSale(later);

    const QList<OfflineSyncJob> jobs = fetchJobs(*db);
    ASSERT_EQ(jobs.size(), 3);
    // Collected as a set because the clock stands still and the jobs have no time order to rely
    // on.
    QSet<QString> ids;
    for (const OfflineSyncJob& job : jobs) ids.insert(job.id);
    // A taken id gets the clock's microseconds as a suffix, and if that is taken too, the next
    // number. With the clock at T the three ids end in "sale-1", "sale-1-T" and "sale-1-(T+1)".
    const QString stamp = QString::number(microsSinceEpoch(env.clock().now()));
    EXPECT_EQ(ids,
              QSet<QString>({u"queue-sale-sale-1"_s, u"queue-sale-sale-1-"_s + stamp,
                             u"queue-sale-sale-1-"_s + QString::number(stamp.toLongLong() + 1)}));
    for (const OfflineSyncJob& job : jobs) {
        if (job.id != QLatin1String("queue-sale-sale-1")) continue;
        EXPECT_EQ(job.status, SyncQueueStatus::synced);
        EXPECT_EQ(job.documentNumber, QStringLiteral("INV-1"));
    }
}

TEST_F(OfflineQueueTest, QueueingJoinsTheSalesTransaction) {
    signIn();
    // The exception rolls back the surrounding transaction, and the job must go with it: a job
    // left behind would send a sale that was never stored.
    EXPECT_THROW(db->runInOperationalTransaction([&](SqliteDatabase&) {
        queue().enqueueSale(savedSale(QStringLiteral("s-1"), QStringLiteral("INV-1")));
        throw std::runtime_error("the sale could not be stored");
    }),
                 std::runtime_error);
    db->runInOperationalTransaction([&](SqliteDatabase&) {
        queue().enqueueSale(savedSale(QStringLiteral("s-2"), QStringLiteral("INV-2")));
    });
    // Settled only after both transactions, so a reload asked for by the rolled-back enqueue has
    // run as well and must not have brought s-1 into the list.
    settle();
    ASSERT_EQ(queue().state().size(), 1);
    EXPECT_EQ(queue().state().constFirst().referenceId, QStringLiteral("s-2"));
}

TEST_F(OfflineQueueTest, TheCountFollowsTheQueueAndLeavesOutOnlySyncedJobs) {
    EXPECT_EQ(pendingCount(), 0);
    queue().enqueueSale(savedSale(QStringLiteral("s-0"), QStringLiteral("INV")));  // no store
    EXPECT_TRUE(fetchJobs(*db).isEmpty());

    signIn();
    for (const char* id : {"s-1", "s-2", "s-3", "s-4", "s-5"}) {
        // Gives each job its own creation time; the newest-first order checked below depends on
        // it.
        env.clock().advance(std::chrono::seconds(1));
        queue().enqueueSale(savedSale(QString::fromLatin1(id), QStringLiteral("INV")));
    }
    settle();
    EXPECT_EQ(pendingCount(), 5);
    // These changes go to the store without passing through the controller, so its list shows them
    // only after the refresh() below.
    markJobStatus(*db, QStringLiteral("queue-sale-s-1"), SyncQueueStatus::synced);
    markJobStatus(*db, QStringLiteral("queue-sale-s-2"), SyncQueueStatus::failed);
    markJobStatus(*db, QStringLiteral("queue-sale-s-3"), SyncQueueStatus::syncing);
    // Written as plain SQL because markJobStatus takes the enum, which has no value for a text
    // such as 'lost'.
    db->runInOperationalTransaction([](SqliteDatabase& d) {
        d.execute(QStringLiteral("UPDATE offline_sales_queue SET status = 'lost' WHERE id = ?"),
                  {QStringLiteral("queue-sale-s-4")});
    });
    queue().refresh();
    // Five jobs less the synced s-1. The failed s-2, the syncing s-3, the unknown s-4 (read as
    // pending) and the pending s-5 all still count.
    EXPECT_EQ(pendingCount(), 4);
    // The list holds what waits, newest first; synced jobs stay in the store only.
    QStringList waiting;
    for (const OfflineSyncJob& job : queue().state()) waiting << job.referenceId;
    EXPECT_EQ(waiting, QStringList({u"s-5"_s, u"s-4"_s, u"s-3"_s, u"s-2"_s}));
    EXPECT_EQ(fetchJobs(*db).size(), 5);

    // Another store has its own queue.
    AuthSession other = storedStoreSession(server.baseUrl());
    other.storeUuid = QStringLiteral("store-b");
    sessions().save(other);
    // Read without settle() or refresh(): saving the other session is enough to change both the
    // count and the list.
    EXPECT_EQ(pendingCount(), 0);
    EXPECT_TRUE(queue().state().isEmpty());
}

TEST_F(OfflineQueueTest, ALongQueueTakesNewSalesInOrderAndKeepsItsCount) {
    signIn();
    // A shop long offline: 3,000 waiting jobs a minute apart from 2026-04-01 and as many synced.
    constexpr int kWaiting = 3000;
    db->runInOperationalTransaction([](SqliteDatabase& d) {
        // Rows 1 to 6000 are stamped n minutes after 2026-04-01 00:00, so the last falls on
        // 2026-04-05 04:00. Odd n are pending and even n synced, which gives the 3000 waiting
        // jobs.
        d.exec(QStringLiteral(
            "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 6000) "
            "INSERT INTO offline_sales_queue (id, operation_type, reference_id, document_number, "
            "status, retry_count, created_at, updated_at) "
            "SELECT 'queue-sale-old-' || n, 'sale', 'old-' || n, 'INV-' || n, "
            "CASE WHEN n % 2 = 0 THEN 'synced' ELSE 'pending' END, 0, "
            "strftime('%Y-%m-%dT%H:%M:%S.000', '2026-04-01', '+' || n || ' minutes'), "
            "'2026-04-01T00:00:00.000' FROM seq"));
    });
    // The rows were inserted behind the controller's back, so it has to read the store again.
    queue().refresh();
    ASSERT_EQ(queue().state().size(), kWaiting);

    // Two sales now, and one from a clock set back to the morning of 2026-04-02.
    queue().enqueueSale(savedSale(QStringLiteral("new-1"), QStringLiteral("INV-N1")));
    env.clock().advance(std::chrono::seconds(1));
    queue().enqueueSale(savedSale(QStringLiteral("new-2"), QStringLiteral("INV-N2")));
    // 06:00:30 on 2 April is 1800.5 minutes after the first day began, so the job belongs between
    // old-1801 (06:01) and old-1799 (05:59). It must land deep inside the list, not at its top
    // like the two sales before it.
    env.clock().set(localTime(2026, 4, 2, 6, 0, 30));
    queue().enqueueSale(savedSale(QStringLiteral("back"), QStringLiteral("INV-B")));
    settle();

    const QList<OfflineSyncJob>& jobs = queue().state();
    ASSERT_EQ(jobs.size(), kWaiting + 3);
    EXPECT_EQ(pendingCount(), kWaiting + 3);
    EXPECT_EQ(jobs[0].referenceId, QStringLiteral("new-2"));
    EXPECT_EQ(jobs[1].referenceId, QStringLiteral("new-1"));
    EXPECT_EQ(jobs[1].documentNumber, QStringLiteral("INV-N1"));
    EXPECT_EQ(jobs[1].status, SyncQueueStatus::pending);
    // Compares each job with the one before it; equal times are allowed. The assertion stops at
    // the first break instead of reporting thousands.
    for (qsizetype i = 1; i < jobs.size(); ++i) {
        ASSERT_GE(jobs[i - 1].createdAt, jobs[i].createdAt) << i;
    }
    const auto back = std::find_if(jobs.begin(), jobs.end(), [](const OfflineSyncJob& job) {
        return job.referenceId == QLatin1String("back");
    });
    // Has to stop the test here, since the next line dereferences the iterator.
    ASSERT_NE(back, jobs.end());
    EXPECT_EQ(back->createdAt, localTime(2026, 4, 2, 6, 0, 30));
    // What the list holds is what a fresh read of the store gives.
    const QList<OfflineSyncJob> listed = jobs;
    // `listed` is a copy, so it keeps the list as the enqueues built it while this call reads
    // everything again. Equality covers all jobs and their order.
    queue().refresh();
    EXPECT_EQ(queue().state(), listed);
}

}  // namespace
}  // namespace dovrel::test
