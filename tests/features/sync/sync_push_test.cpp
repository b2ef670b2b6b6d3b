/*
 * Runs pushPendingSales against prepared server answers and checks both sides of it: the request
 * body that went out, and what the queue, the event store and the controller's state hold
 * afterwards. A queued sale goes from pending through syncing to synced if the server lists its
 * id, or to failed if not, and a failed one is sent again under the same key. Recorded events
 * travel in the same request and are deleted once it succeeds. The store, the clock and the app
 * come from the SyncTest fixture, so the tests must sign in and set the server's answer before
 * they push.
 */
#include "sync_fixture.h"

#include "core/config/build_settings.h"
#include "core/database/sqlite_database.h"
#include "features/sync/application/sync_failure.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/users/application/users_providers.h"

namespace dovrel::test {
namespace {

// The helpers read the store and the recorded requests directly, so a test can compare what was
// really saved and sent with what the providers report.
class SyncPushTest : public SyncTest {
protected:
    // Returns a copy read from the store at the time of the call, so fetch the job again after a
    // push to see its new status. An unknown id records a failure and returns an empty job, and
    // the test goes on.
    OfflineSyncJob job(const QString& id) {
        for (const OfflineSyncJob& j : fetchJobs(*db)) {
            if (j.id == id) return j;
        }
        ADD_FAILURE() << "no job " << id.toStdString();
        return {};
    }
    QStringList eventTypes() {
        QStringList types;
        for (const Json& e : db->loadOfflineEvents()) {
            types << QString::fromStdString(e.at("type").get<std::string>());
        }
        return types;
    }
    // Returns the keys in the object's own order, so the tests can check order as well as
    // presence.
    QStringList keysOf(const Json& object) {
        QStringList keys;
        for (const auto& [key, value] : object.items()) keys << QString::fromStdString(key);
        return keys;
    }
    // The assertion leaves only this helper, not the calling test, which continues with the
    // failure recorded.
    void execInStore(const QString& sql) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) { d.exec(sql); }));
    }
    // Returns null when no push was made; calling at() on that throws and so fails the test. The
    // result is a copy: keep it in a local variable before taking references into it, or they will
    // dangle.
    Json lastPushBody() {
        const auto pushes = requestsTo(QStringLiteral("/api/v1/sync/push-sales"));
        if (pushes.isEmpty()) return nullptr;
        return pushes.last().json();
    }
};

TEST_F(SyncPushTest, SendsQueuedSalesEventsAndChangedListsAndMarksWhatTheServerConfirmed) {
    signIn();
    queueSale(savedSale(QStringLiteral("sale-1"), QStringLiteral("INV-1")));
    // Gives the two sales different times, since the body is expected to list the newest first.
    env.clock().advance(std::chrono::seconds(1));
    queueSale(savedSale(QStringLiteral("sale-2"), QStringLiteral("INV-2")));
    const Json payment = {{"id", "debt-pay-1"},
                          {"customer_id", "c-1"},
                          {"customer_name", "أبو علي"},
                          {"amount", 250.0},
                          {"paid_at", "2026-04-19T10:00:00.000"},
                          {"branch_id", "branch-2"},
                          {"note", nullptr}};
    db->addOfflineEvent(QStringLiteral("debt-pay-1"), payment,
                        QStringLiteral("customer_debt_payment_recorded"));
    // An event type the push does not send: it must be missing from the body and still be stored
    // afterwards.
    db->addOfflineEvent(QStringLiteral("shift-1"), {{"id", "s"}}, QStringLiteral("shift_opened"));
    // Changing a user and a role is what brings these two lists into the body; a push without such
    // changes carries just the sales, as the next test shows.
    app().read(usersProvider).changePassword(QStringLiteral("user-1"), QStringLiteral("4321"));
    app().read(userRolesProvider).duplicateRole(QStringLiteral("cashier"));
    // Names the first sale twice and adds an id that is not in the queue, while the second sale is
    // left unconfirmed.
    answerPush({{"synced_ids", {"queue-sale-sale-1", "queue-sale-sale-1", "not-ours"}}});

    const int confirmed = awaitTask(sync().pushPendingSales());

    const Json body = lastPushBody();
    EXPECT_EQ(keysOf(body), QStringList({u"sales"_s, u"customer_debt_payments"_s, u"user_roles"_s,
                                         u"system_users"_s}));
    ASSERT_EQ(body.at("sales").size(), 2u);
    const Json& newest = body.at("sales").at(0);
    EXPECT_EQ(keysOf(newest).mid(0, 4), QStringList({u"idempotency_key"_s, u"reference_id"_s,
                                                     u"document_number"_s, u"id"_s}));
    // These three keys are put in front of the payload's own, whose first key is "id".
    EXPECT_EQ(newest.at("idempotency_key"), "queue-sale-sale-2");
    EXPECT_EQ(newest.at("reference_id"), "sale-2");
    EXPECT_EQ(newest.at("document_number"), "INV-2");
    // Without the three added keys the sale must match the stored payload text exactly. This works
    // for sale-2 because it was not confirmed and so still has its payload.
    Json payloadOnly = newest;
    for (const char* key : {"idempotency_key", "reference_id", "document_number"}) {
        payloadOnly.erase(key);
    }
    EXPECT_EQ(payloadOnly.dump(), job(QStringLiteral("queue-sale-sale-2")).payload.dump());
    EXPECT_EQ(body.at("customer_debt_payments"), Json::array({payment}));
    EXPECT_EQ(body.at("user_roles"), stored("user_roles_records"));
    // The stored users; only the password set here goes, in the clear.
    const Json storedUsers = stored("users_records");
    // The sizes must agree before the loop indexes both lists side by side.
    ASSERT_EQ(body.at("system_users").size(), storedUsers.size());
    for (std::size_t i = 0; i < storedUsers.size(); ++i) {
        Json expected = storedUsers[i];
        // Relies on user-1, whose password was changed above, being first in the stored list.
        if (i == 0) {
            expected["password"] = "4321";
        } else {
            expected.erase("password");
        }
        EXPECT_EQ(body.at("system_users")[i].dump(), expected.dump());
    }

    const OfflineSyncJob first = job(QStringLiteral("queue-sale-sale-1"));
    EXPECT_EQ(first.status, SyncQueueStatus::synced);
    EXPECT_EQ(first.retryCount, 0);
    EXPECT_EQ(first.errorMessage, std::nullopt);
    // The request succeeded, but the server did not list this sale, so it counts as a failed try
    // and will be sent again.
    const OfflineSyncJob second = job(QStringLiteral("queue-sale-sale-2"));
    EXPECT_EQ(second.status, SyncQueueStatus::failed);
    EXPECT_EQ(second.retryCount, 1);
    EXPECT_EQ(second.errorMessage, SyncController::unconfirmedMessage);
    // The payment event and those left by the user and role changes are gone.
    EXPECT_EQ(eventTypes(), QStringList({u"shift_opened"_s}));
    // The ids are the first sale, counted once, and "not-ours", which counts although no job has
    // it. The push therefore reports 5 with just one sale synced.
    EXPECT_EQ(confirmed, 2 + 3);  // distinct ids plus deleted events
    // One unconfirmed sale does not make the whole run a failure.
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    EXPECT_EQ(sync().state().lastSyncAt, env.clock().now());
    // Failed jobs still count as pending, because they are waiting to be sent again.
    EXPECT_EQ(app().read(pendingSyncJobsCountProvider).state(), 1);
    EXPECT_EQ(app().read(offlineSyncQueueProvider).state().constFirst().status,
              SyncQueueStatus::failed);
}

TEST_F(SyncPushTest, UnsyncedJobsAreSentAgainUnderTheirKeysAndSyncedOnesNever) {
    signIn();
    for (const char* id : {"s-1", "s-2", "s-3"}) {
        queueSale(savedSale(QString::fromLatin1(id), QStringLiteral("INV")));
        env.clock().advance(std::chrono::seconds(1));
    }
    markJobStatus(*db, QStringLiteral("queue-sale-s-1"), SyncQueueStatus::synced);
    // Left behind by a push that never ended.
    markJobStatus(*db, QStringLiteral("queue-sale-s-2"), SyncQueueStatus::syncing);
    // Both jobs expected in the body are confirmed; s-1 is already synced and must not appear.
    answerPush({{"synced_ids", {"queue-sale-s-2", "queue-sale-s-3"}}});

    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 2);

    const Json body = lastPushBody();
    EXPECT_EQ(keysOf(body), QStringList({u"sales"_s}));
    QStringList keys;
    for (const Json& sale : body.at("sales")) {
        keys << QString::fromStdString(sale.at("idempotency_key").get<std::string>());
    }
    // The job stuck in syncing is picked up like a waiting one. Its key is the same as before,
    // which lets a server that already holds the sale recognise it.
    EXPECT_EQ(keys, QStringList({u"queue-sale-s-3"_s, u"queue-sale-s-2"_s}));
    EXPECT_EQ(job(QStringLiteral("queue-sale-s-2")).status, SyncQueueStatus::synced);
    EXPECT_EQ(app().read(pendingSyncJobsCountProvider).state(), 0);
}

// The server holds what it confirmed: the job stays, as synced, without its copy of the sale.
// A job it did not confirm keeps the whole sale and sends it again, and a sale made after the
// push is sent whole.
TEST_F(SyncPushTest, AConfirmedJobKeepsNoCopyOfItsSaleAndAWaitingOneKeepsAll) {
    signIn();
    queueSale(savedSale(QStringLiteral("s-1"), QStringLiteral("INV-1")));
    env.clock().advance(std::chrono::seconds(1));
    queueSale(savedSale(QStringLiteral("s-2"), QStringLiteral("INV-2")));
    // Taken before the push, to be compared with what is stored and sent later.
    const Json waiting = job(QStringLiteral("queue-sale-s-2")).payload;
    // Makes sure the payload is not empty to begin with; otherwise the comparisons with it would
    // prove little.
    ASSERT_EQ(waiting.at("invoiceNumber"), "INV-2");
    answerPush({{"synced_ids", {"queue-sale-s-1"}}});
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 1);

    const OfflineSyncJob confirmed = job(QStringLiteral("queue-sale-s-1"));
    EXPECT_EQ(confirmed.status, SyncQueueStatus::synced);
    EXPECT_EQ(confirmed.referenceId, u"s-1"_s);
    EXPECT_EQ(confirmed.documentNumber, u"INV-1"_s);
    // Only the payload is emptied. The row keeps its reference and document number, so the sale
    // can still be identified in the queue.
    EXPECT_EQ(confirmed.payload, Json::object());
    EXPECT_EQ(job(QStringLiteral("queue-sale-s-2")).payload, waiting);

    env.clock().advance(std::chrono::seconds(1));
    queueSale(savedSale(QStringLiteral("s-3"), QStringLiteral("INV-3")));
    // Replaces the earlier answer: the next push confirms the sale that was left over and the new
    // one.
    answerPush({{"synced_ids", {"queue-sale-s-2", "queue-sale-s-3"}}});
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 2);
    const Json body = lastPushBody();
    const Json& sent = body.at("sales");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.at(0).at("invoiceNumber"), "INV-3");
    EXPECT_EQ(sent.at(0).at("items").size(), 1u);
    // A copy, because the added keys are erased from it. The older sale, s-2, comes second.
    Json second = sent.at(1);
    for (const char* key : {"idempotency_key", "reference_id", "document_number"}) {
        second.erase(key);
    }
    EXPECT_EQ(second, waiting);
    EXPECT_EQ(job(QStringLiteral("queue-sale-s-2")).payload, Json::object());
    EXPECT_EQ(app().read(pendingSyncJobsCountProvider).state(), 0);
}

// Neither a synced job nor a shift event is a reason to contact the server. The run still ends as
// ready, and the event stays stored.
TEST_F(SyncPushTest, NothingToSendSendsNothing) {
    signIn();
    queueSale(savedSale(QStringLiteral("s-1"), QStringLiteral("INV")));
    markJobStatus(*db, QStringLiteral("queue-sale-s-1"), SyncQueueStatus::synced);
    db->addOfflineEvent(QStringLiteral("shift-1"), {{"id", "s"}}, QStringLiteral("shift_opened"));

    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 0);
    EXPECT_TRUE(syncRequests().isEmpty());
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    EXPECT_EQ(eventTypes(), QStringList({u"shift_opened"_s}));
}

TEST_F(SyncPushTest, AFailedPushFailsEveryJobAndKeepsTheEvents) {
    // Two ways to fail: the server refuses with its own message, which is passed on unchanged, or
    // it answers 200 with text where the list of ids belongs, and the error then names the key.
    const struct {
        const char* name;
        Answer reply;
        QString message;
    } cases[] = {
        {"server error", Answer::json(500, {{"message", "قاعدة البيانات متوقفة"}}),
         QStringLiteral("قاعدة البيانات متوقفة")},
        {"unreadable answer", Answer::json(200, {{"synced_ids", "all"}}),
         QStringLiteral("بيانات المزامنة الواردة من الخادم غير صالحة: synced_ids")},
    };
    signIn();
    queueSale(savedSale(QStringLiteral("s-1"), QStringLiteral("INV-1")));
    db->addOfflineEvent(QStringLiteral("debt-pay-1"), {{"id", "debt-pay-1"}},
                        QStringLiteral("customer_debt_payment_recorded"));
    // Both cases run on the same store, so one job fails twice and its count goes from 1 to 2.
    // That also shows that a failed job is picked up again by the next push.
    int retries = 0;
    for (const auto& c : cases) {
        answer("POST", "/api/v1/sync/push-sales", c.reply);
        EXPECT_EQ(awaitTask(sync().pushPendingSales()), 0) << c.name;
        const OfflineSyncJob failed = job(QStringLiteral("queue-sale-s-1"));
        EXPECT_EQ(failed.status, SyncQueueStatus::failed) << c.name;
        EXPECT_EQ(failed.retryCount, ++retries) << c.name;
        EXPECT_EQ(failed.errorMessage, c.message) << c.name;
        // The event is kept because nothing confirms that the server has it.
        EXPECT_EQ(eventTypes(), QStringList({u"customer_debt_payment_recorded"_s})) << c.name;
        EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed) << c.name;
        EXPECT_EQ(sync().state().lastError, c.message) << c.name;
        // The message is also written to the stored sync state, not just held in memory.
        EXPECT_EQ(syncStateValue("last_sync_error"), c.message) << c.name;
        EXPECT_EQ(app().read(pendingSyncJobsCountProvider).state(), 1) << c.name;
    }
    // One request for each push: a failure is not retried within the same run.
    EXPECT_EQ(requestsTo(QStringLiteral("/api/v1/sync/push-sales")).size(), 2);
}

// Each payload goes into the body as stored; one whose stored text is no whole JSON object (cut
// short, a list) is not sent and stays as it waits, and the others go.
TEST_F(SyncPushTest, AJobWhosePayloadCannotBeReadStaysAndTheOthersGo) {
    signIn();
    for (const char* id : {"s-1", "s-2", "s-3", "s-4"}) {
        queueSale(savedSale(QString::fromLatin1(id), QStringLiteral("INV")));
        env.clock().advance(std::chrono::seconds(1));
    }
    // s-1 is cut off in the middle and s-2 is a list, so neither can be sent. s-3 is an empty
    // object with spaces around it, which is still valid, and s-4 is left as it was queued.
    execInStore(
        u"UPDATE offline_sale_payloads SET payload = '{\"total\": 12.5, \"items\": [' "
        u"WHERE job_id = 'queue-sale-s-1';"
        u"UPDATE offline_sale_payloads SET payload = '[1, 2]' WHERE job_id = 'queue-sale-s-2';"
        u"UPDATE offline_sale_payloads SET payload = ' { } ' WHERE job_id = 'queue-sale-s-3';"_s);
    answerPush({{"synced_ids", {"queue-sale-s-3", "queue-sale-s-4"}}});

    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 2);

    const Json body = lastPushBody();
    ASSERT_EQ(body.at("sales").size(), 2u);
    // The newest, s-4, comes first with the three added keys and the 18 of its payload.
    EXPECT_EQ(keysOf(body.at("sales").at(0)).size(), 3 + 18);
    // An empty payload adds nothing, so just the three added keys are sent.
    EXPECT_EQ(body.at("sales").at(1), (Json{{"idempotency_key", "queue-sale-s-3"},
                                            {"reference_id", "s-3"},
                                            {"document_number", "INV"}}));
    // Their rows no longer map to jobs: their columns are read as stored.
    for (const char* id : {"queue-sale-s-1", "queue-sale-s-2"}) {
        const auto kept = db->operationalDatabase()->queryFirst(
            u"SELECT status, retry_count FROM offline_sales_queue WHERE id = ?"_s,
            {QString::fromLatin1(id)});
        ASSERT_TRUE(kept) << id;
        // Still pending with no retries: a job that was not sent must not be marked as tried.
        EXPECT_EQ(kept->requiredText(u"status"_s), u"pending"_s) << id;
        EXPECT_EQ(kept->requiredInt(u"retry_count"_s), 0) << id;
    }
    const auto confirmed = db->operationalDatabase()->queryFirst(
        u"SELECT status FROM offline_sales_queue WHERE id = 'queue-sale-s-4'"_s);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->requiredText(u"status"_s), u"synced"_s);
}

// The jobs are marked in one transaction before anything is sent, and the answer is stored in
// one: a store that refuses either loses no job and marks none wrongly.
TEST_F(SyncPushTest, AStoreThatRefusesAMarkLosesNoJobAndMarksNoneWrongly) {
    signIn();
    queueSale(savedSale(QStringLiteral("s-1"), QStringLiteral("INV-1")));
    env.clock().advance(std::chrono::seconds(1));
    queueSale(savedSale(QStringLiteral("s-2"), QStringLiteral("INV-2")));
    db->addOfflineEvent(QStringLiteral("debt-pay-1"), {{"id", "debt-pay-1"}},
                        QStringLiteral("customer_debt_payment_recorded"));
    // Set once and used by every push below that reaches the server.
    answerPush({{"synced_ids", {"queue-sale-s-1", "queue-sale-s-2"}}});
    // Makes the store refuse one status for s-1 alone. If s-2 keeps a mark from the same step, the
    // two were not saved together. The trigger stays until it is dropped, and its fixed name means
    // it must be dropped before this is called again.
    const auto refuse = [&](const char* status) {
        execInStore(u"CREATE TRIGGER refuse_mark BEFORE UPDATE OF status ON offline_sales_queue "
                    u"WHEN NEW.status = '%1' AND OLD.id = 'queue-sale-s-1' "
                    u"BEGIN SELECT RAISE(ABORT, 'disk full'); END;"_s.arg(QLatin1String(status)));
    };

    // Refused while marking: the other job is not marked either, and nothing goes.
    refuse("syncing");
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 0);
    EXPECT_TRUE(requestsTo(QStringLiteral("/api/v1/sync/push-sales")).isEmpty());
    for (const char* id : {"queue-sale-s-1", "queue-sale-s-2"}) {
        EXPECT_EQ(job(QString::fromLatin1(id)).status, SyncQueueStatus::pending) << id;
        EXPECT_EQ(job(QString::fromLatin1(id)).retryCount, 0) << id;
    }
    // A store failure is reported as a failed run with its own message, even though the server was
    // not contacted.
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
    EXPECT_EQ(sync().state().lastError, SyncFailure::storeMessage);
    // Lets queued events run before the provider is read, so that a late refresh is seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(app().read(offlineSyncQueueProvider).state().size(), 2);
    // The provider must not show a syncing mark that was rolled back in the store.
    EXPECT_EQ(app().read(offlineSyncQueueProvider).state().constFirst().status,
              SyncQueueStatus::pending);

    // Refused while storing the answer: no job is synced and no event deleted; both wait as
    // failed and go again under their keys.
    execInStore(u"DROP TRIGGER refuse_mark"_s);
    // Only the synced mark is refused this time, so the job can be marked as syncing, sent, and
    // then marked as failed.
    refuse("synced");
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 0);
    for (const char* id : {"queue-sale-s-1", "queue-sale-s-2"}) {
        const OfflineSyncJob waiting = job(QString::fromLatin1(id));
        EXPECT_EQ(waiting.status, SyncQueueStatus::failed) << id;
        // The sale did go out, so the try is counted, unlike the first refusal, where the count
        // stayed at 0.
        EXPECT_EQ(waiting.retryCount, 1) << id;
    }
    EXPECT_EQ(eventTypes(), QStringList({u"customer_debt_payment_recorded"_s}));
    EXPECT_EQ(app().read(pendingSyncJobsCountProvider).state(), 2);

    execInStore(u"DROP TRIGGER refuse_mark"_s);
    // With the trigger gone the same answer is stored: two confirmed ids and one deleted payment
    // event make 3.
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 3);
    QStringList keys;
    const Json body = lastPushBody();
    for (const Json& sale : body.at("sales")) {
        keys << QString::fromStdString(sale.at("idempotency_key").get<std::string>());
    }
    EXPECT_EQ(keys, QStringList({u"queue-sale-s-2"_s, u"queue-sale-s-1"_s}));
    EXPECT_EQ(job(QStringLiteral("queue-sale-s-1")).status, SyncQueueStatus::synced);
    EXPECT_EQ(job(QStringLiteral("queue-sale-s-2")).status, SyncQueueStatus::synced);
    EXPECT_EQ(app().read(pendingSyncJobsCountProvider).state(), 0);
    EXPECT_TRUE(eventTypes().isEmpty());
}

// Users that came from the server hold no password of this computer: a push after one of them
// was edited sends the list without passwords, except one that was set here. A server that
// honoured a default password would reset those logins.
TEST_F(SyncPushTest, UsersFromTheServerAreSentWithoutAPasswordNobodySetHere) {
    signIn();
    // None of these users comes with a password, so each gets the local default, which must not
    // find its way back to the server.
    answerBootstrap(Json::parse(R"({
        "branches": [{"id": "branch-1", "name": "الفرع الرئيسي"}],
        "system_users": [
            {"id": "u-owner", "name": "مدير المتجر", "username": "admin", "role_id": "owner",
             "branch_id": "branch-1"},
            {"id": "u-ali", "name": "علي", "username": "ali", "role_id": "cashier",
             "branch_id": "branch-1", "phone": "07700000001"},
            {"id": "u-huda", "name": "هدى", "username": "huda", "role_id": "cashier",
             "branch_id": "branch-1"}
        ]
    })"));
    // Replaces the local users with the three from the answer, so the indexes used below follow
    // its order.
    awaitTask(sync().bootstrap());
    ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    UsersController& users = app().read(usersProvider);
    ASSERT_EQ(users.state().size(), 3);
    // A copy is edited and then handed to updateUser, which makes the change.
    SystemUser ali = users.state()[1];
    ali.phone = u"07709999999"_s;
    users.updateUser(ali);
    users.changePassword(u"u-huda"_s, u"huda-2026"_s);
    // Confirms nothing, which is enough here: no sales are queued, and only the body matters.
    answerPush({{"synced_ids", Json::array()}});

    awaitTask(sync().pushPendingSales());

    const auto pushes = requestsTo(u"/api/v1/sync/push-sales"_s);
    ASSERT_EQ(pushes.size(), 1);
    const Json sent = pushes.last().json().at("system_users");
    ASSERT_EQ(sent.size(), 3u);
    // In the order of the sent list, since each case is compared with the entry at the same index.
    const struct {
        const char* id;
        std::optional<std::string> password;  // none: sent without "password"
    } cases[] = {
        {"u-owner", std::nullopt},  // untouched
        {"u-ali", std::nullopt},    // edited here, password not
        {"u-huda", "huda-2026"},    // set on this computer
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(sent[i].at("id"), cases[i].id);
        if (cases[i].password) {
            // Falls back to null when the key is missing, so the check fails with a readable
            // message instead of throwing.
            EXPECT_EQ(sent[i].value("password", Json()), *cases[i].password);
        } else {
            EXPECT_FALSE(sent[i].contains("password")) << sent[i].dump();
        }
    }
    // Shows that the edit itself was sent, so the missing password is not the result of an old
    // copy of the user.
    EXPECT_EQ(sent[1].at("phone"), "07709999999");
    // Searches the raw body, which would also find the default password under some other key.
    EXPECT_FALSE(pushes.last().body.contains(BuildSettings::defaultUserPassword().toUtf8()));
    // Here the default stays the fallback of those users.
    EXPECT_EQ(users.state()[0].password, BuildSettings::defaultUserPassword());
}

}  // namespace
}  // namespace dovrel::test
