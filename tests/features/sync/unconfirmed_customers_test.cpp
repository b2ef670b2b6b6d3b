/*
 * Compares two ways of finding the customers of unconfirmed sales and debt payments: the customer
 * columns and a full parse of the stored JSON. Rows are written through the program's own
 * functions or as raw SQL, and both reads must then give the same set. A second test takes the
 * columns out of a filled store, opens it again and expects them to be rebuilt and kept up to
 * date.
 */
#include "sync_fixture.h"

#include "core/database/operational_schema.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/sync/data/sync_push_batch.h"
#include "features/sync/data/unconfirmed_customers.h"

#include <functional>
#include <memory>

namespace dovrel::test {
namespace {

// The customers whose balance a download keeps, read from the waiting jobs' and debt payments'
// customer columns, against the whole read of their JSON that the sync did before: every waiting
// job's copy of its sale and every debt payment parsed, one that cannot be read passed over.
class UnconfirmedCustomersTest : public SyncTest {
protected:
    UnconfirmedCustomersTest() { signIn(); }

    // Dereferences without a check, so the operational database must be open. The upgrade test
    // asserts this after it has opened the store again.
    SqliteDatabase& sql() { return *db->operationalDatabase(); }

    // As the program writes a job: its row, then its copy of the sale.
    void queue(const QString& id, SyncQueueStatus status, const Json& payload) {
        // One id serves as job id, reference and document number. Queueing the same id twice
        // therefore replaces the job, which one of the cases relies on.
        OfflineSyncJob job;
        job.id = id;
        job.referenceId = id;
        job.documentNumber = id;
        job.payload = payload;
        job.status = status;
        job.createdAt = job.updatedAt = env.clock().now();
        upsertJob(*db, job);
    }
    // A job as another writer may leave it: any status text, any copy, the copy first or none.
    void queueRaw(const QString& id, const QString& status, const std::optional<QString>& payload,
                  bool payloadFirst = false) {
        // Holds both inserts together, so other connections see the job and its copy at once,
        // whichever was written first.
        SqliteTransaction transaction(sql());
        const auto copy = [&] {
            // No value means that no copy row is written at all, which differs from a copy with
            // empty or broken text.
            if (payload) {
                sql().execute(u"INSERT INTO offline_sale_payloads (job_id, payload) VALUES (?, ?)"_s,
                              {id, *payload});
            }
        };
        if (payloadFirst) copy();
        // ?1 is used three times, for the id, the reference and the document number, so only two
        // values are bound. The status goes in as plain text and need not be one the enum knows.
        sql().execute(u"INSERT INTO offline_sales_queue (id, operation_type, reference_id, "
                      "document_number, status, retry_count, created_at, updated_at) VALUES "
                      "(?1, 'sale', ?1, ?1, ?2, 0, '2026-04-19T10:00:00.000', "
                      "'2026-04-19T10:00:00.000')"_s,
                      {id, status});
        if (!payloadFirst) copy();
        transaction.commit();
    }
    // Another type can be passed to store an event that must not count as a debt payment.
    void payment(const QString& id, const Json& payload,
                 const QString& type = SyncPushBatch::debtPaymentEventType) {
        db->addOfflineEvent(id, payload, type);
    }
    // Takes text and not a Json value, so a payment that cannot be parsed can be stored.
    void paymentRaw(const QString& id, const QString& payload) {
        sql().execute(u"INSERT INTO offline_events (id, type, payload, created_at) VALUES "
                      "(?, ?, ?, '2026-04-19T10:00:00.000')"_s,
                      {id, SyncPushBatch::debtPaymentEventType, payload});
    }
    void clearQueue() {
        // The cases reuse ids such as j-1. A copy left behind would be joined to the next case's
        // job of the same id, so all three tables are emptied.
        sql().exec(u"DELETE FROM offline_sales_queue; DELETE FROM offline_sale_payloads; "
                   "DELETE FROM offline_events;"_s);
    }

    // What the sync read before: every row's JSON, whole.
    QSet<QString> wholeRead() {
        QSet<QString> ids;
        const auto add = [&](const QString& text, const char* key) {
            // With exceptions switched off, broken text gives a discarded value. That is not an
            // object, so the next line skips the row and the read goes on.
            const Json json = Json::parse(text.toStdString(), nullptr, false);
            if (!json.is_object()) return;
            const auto it = json.find(key);
            // A number or null is passed over, but an empty text is still a text and is kept as an
            // id.
            if (it != json.end() && it->is_string()) {
                ids.insert(QString::fromStdString(it->get<std::string>()));
            }
        };
        // The left join keeps a job that has no copy, and coalesce gives it an empty object, so it
        // names nobody. Any status other than synced counts as waiting, even one the program does
        // not know.
        for (const DbRow& row : sql().query(
                 u"SELECT coalesce(p.payload, '{}') AS payload FROM offline_sales_queue q "
                 "LEFT JOIN offline_sale_payloads p ON p.job_id = q.id "
                 "WHERE q.status <> 'synced'"_s)) {
            add(row.requiredText(u"payload"_s), "customerId");
        }
        // Events are chosen by type alone, with no status to check. Their key is customer_id,
        // while a sale's copy uses customerId.
        for (const DbRow& row : sql().query(u"SELECT payload FROM offline_events WHERE type = ?"_s,
                                            {SyncPushBatch::debtPaymentEventType})) {
            add(row.requiredText(u"payload"_s), "customer_id");
        }
        return ids;
    }
};

Json sale(const char* customer) {
    Json payload = {{"id", "s"}, {"total", 1500.0}};
    // A null pointer stores an explicit JSON null under the key, so the key is present but holds
    // no text.
    payload["customerId"] = customer ? Json(customer) : Json();
    return payload;
}

Json debtPayment(const char* customer) { return {{"customer_id", customer}, {"amount", 500.0}}; }

TEST_F(UnconfirmedCustomersTest, TheCustomerColumnsGiveWhatTheWholeReadGaveForEveryQueueState) {
    using S = SyncQueueStatus;
    // The writes are wrapped in functions so that each runs inside the loop, after the queue has
    // been emptied.
    const struct {
        const char* name;
        std::function<void()> write;
        QSet<QString> customers;
    } cases[] = {
        {"nothing waits", [] {}, {}},
        {"sales of each waiting status",
         [&] {
             queue(u"j-1"_s, S::pending, sale("c-1"));
             queue(u"j-2"_s, S::syncing, sale("c-2"));
             queue(u"j-3"_s, S::failed, sale("c-3"));
             // This status is not in the enum. The job must count as waiting, so that its
             // customer's balance is not overwritten.
             queueRaw(u"j-4"_s, u"held-by-a-newer-build"_s, u"{\"customerId\":\"c-4\"}"_s);
         },
         {u"c-1"_s, u"c-2"_s, u"c-3"_s, u"c-4"_s}},
        {"a confirmed sale names nobody",
         [&] {
             queue(u"j-1"_s, S::synced, sale("c-1"));
             queue(u"j-2"_s, S::pending, sale("c-2"));
         },
         {u"c-2"_s}},
        {"a sale confirmed after it was queued",
         [&] {
             queue(u"j-1"_s, S::pending, sale("c-1"));
             queue(u"j-2"_s, S::pending, sale("c-2"));
             markJobStatus(*db, u"j-1"_s, S::synced);
         },
         {u"c-2"_s}},
        {"a confirmed sale sent again",
         [&] {
             queue(u"j-1"_s, S::pending, sale("c-1"));
             markJobStatus(*db, u"j-1"_s, S::synced);
             // Once the sale has been confirmed, a later failed status does not bring c-1 back in
             // either read.
             markJobStatus(*db, u"j-1"_s, S::failed);
         },
         {}},
        {"many sales of few customers, and sales without one",
         [&] {
             for (int i = 0; i < 40; ++i) {
                 // Forty jobs run through five entries eight times: c-1 is written 16 times, c-2,
                 // c-3 and no customer 8 times each. The result still holds three ids.
                 const char* customers[] = {"c-1", "c-2", nullptr, "c-1", "c-3"};
                 queue(u"j-%1"_s.arg(i), S::pending, sale(customers[i % 5]));
             }
         },
         {u"c-1"_s, u"c-2"_s, u"c-3"_s}},
        {"a customer that is not a text, or no object",
         [&] {
             // Of these five jobs only j-5 adds an id, the empty one. A number, a missing key, an
             // array and a bare string add nothing.
             queue(u"j-1"_s, S::pending, Json{{"customerId", 17}});
             queue(u"j-2"_s, S::pending, Json{{"customerName", "علي"}});
             queueRaw(u"j-3"_s, u"pending"_s, u"[\"c-9\"]"_s);
             queueRaw(u"j-4"_s, u"pending"_s, u"\"c-9\""_s);
             queue(u"j-5"_s, S::pending, Json{{"customerId", ""}});
         },
         {u""_s}},
        {"a job without its copy, or with one that is not JSON",
         [&] {
             queueRaw(u"j-1"_s, u"pending"_s, std::nullopt);
             // The closing brace is missing, so c-1 must not be found although it can be read in
             // the text.
             queueRaw(u"j-2"_s, u"pending"_s, u"{\"customerId\": \"c-1\""_s);
             queue(u"j-3"_s, S::pending, sale("c-2"));
         },
         {u"c-2"_s}},
        {"a copy written before its job's row",
         [&] { queueRaw(u"j-1"_s, u"pending"_s, u"{\"customerId\":\"c-1\"}"_s, true); },
         {u"c-1"_s}},
        {"a job stored again with another customer",
         [&] {
             queue(u"j-1"_s, S::pending, sale("c-1"));
             queue(u"j-1"_s, S::pending, sale("c-2"));
         },
         {u"c-2"_s}},
        {"debt payments, other events and a payment that is not JSON",
         [&] {
             // c-5 pays twice and appears once. The event of another type, the null customer and
             // the cut-off text add nothing.
             payment(u"e-1"_s, debtPayment("c-5"));
             payment(u"e-2"_s, debtPayment("c-5"));
             payment(u"e-3"_s, debtPayment("c-6"));
             payment(u"e-4"_s, {{"customer_id", "c-7"}}, u"user_changed"_s);
             payment(u"e-5"_s, {{"customer_id", nullptr}});
             paymentRaw(u"e-6"_s, u"{\"customer_id\":"_s);
         },
         {u"c-5"_s, u"c-6"_s}},
        {"sales and debt payments of the same customer",
         [&] {
             queue(u"j-1"_s, S::pending, sale("c-1"));
             payment(u"e-1"_s, debtPayment("c-1"));
             payment(u"e-2"_s, debtPayment("c-2"));
         },
         {u"c-1"_s, u"c-2"_s}},
    };
    // A connection of its own, open across every state, as the download's worker reads: it sees
    // what was written since its last read.
    const std::unique_ptr<SqliteDatabase> worker = SqliteDatabase::open(sql().path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearQueue();
        c.write();
        // The full parse is held to the hand-written set as well, so the two reads cannot pass by
        // agreeing on a wrong answer.
        EXPECT_EQ(wholeRead(), c.customers);
        EXPECT_EQ(unconfirmedCustomerIds(*db), c.customers);
        EXPECT_EQ(unconfirmedCustomerIds(*worker), c.customers);
    }
}

// A store of the version before, its queue written without the customer columns: the step that
// brings it up fills them from the rows, and the jobs written after it keep them.
TEST_F(UnconfirmedCustomersTest, AStoreUpgradedFromTheVersionBeforeKeepsTheCustomersOfItsQueue) {
    // The queue mixes a waiting sale, a confirmed one, a failed one without a customer and a debt
    // payment, so the upgrade meets each kind of row.
    queue(u"j-1"_s, SyncQueueStatus::pending, sale("c-1"));
    queue(u"j-2"_s, SyncQueueStatus::synced, sale("c-2"));
    queue(u"j-3"_s, SyncQueueStatus::failed, sale(nullptr));
    payment(u"e-1"_s, debtPayment("c-3"));
    // Triggers and indexes go first, because SQLite refuses to drop a column that they still use.
    // Setting the version back to 13 makes the next opening run the upgrade step.
    sql().exec(u"DROP TRIGGER offline_sale_payloads_customer_in;"
               "DROP TRIGGER offline_sale_payloads_customer_changed;"
               "DROP TRIGGER offline_sales_queue_customer_in;"
               "DROP TRIGGER offline_events_customer_in;"
               "DROP TRIGGER offline_events_customer_changed;"
               "DROP INDEX offline_sales_queue_waiting_customer;"
               "DROP INDEX offline_events_type_customer;"
               "ALTER TABLE offline_sales_queue DROP COLUMN customer_id;"
               "ALTER TABLE offline_events DROP COLUMN customer_id;"
               "PRAGMA user_version = 13;"_s);
    // The container and the old connection are let go before the file is opened again, since the
    // upgrade happens on opening.
    container.reset();
    db.reset();
    db = LocalDatabaseService::open(env.appDataFolder());
    signIn();
    ASSERT_NE(db->operationalDatabase(), nullptr);
    // Stops here if the upgrade did not run; the queries after it would then fail for want of the
    // columns.
    ASSERT_EQ(sql().userVersion(), kOperationalSchemaVersion);

    // c-2 is left out because its sale is synced, and j-3 names nobody.
    const QSet<QString> before{u"c-1"_s, u"c-3"_s};
    EXPECT_EQ(wholeRead(), before);
    EXPECT_EQ(unconfirmedCustomerIds(*db), before);
    // A job written after the upgrade shows that the triggers are back too, not just that the old
    // rows were filled.
    queue(u"j-4"_s, SyncQueueStatus::pending, sale("c-4"));
    EXPECT_EQ(unconfirmedCustomerIds(*db), before + QSet<QString>{u"c-4"_s});
}

}  // namespace
}  // namespace dovrel::test
