/*
 * Checks when a sync exchange may run, which status it leaves behind and how overlapping or
 * failing runs behave. The first tests call the session rules directly with hand-built sessions.
 * The later ones drive the sync controller against scripted server answers, then compare the
 * requests sent, the state in memory, the stored values and the queued sale. Signing in comes
 * before queueing a sale or starting a run, and an answer must be scripted before the run that
 * needs it.
 */
#include "sync_fixture.h"

#include "features/sync/application/sync_session_rules.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/data/offline_sales_queue.h"

namespace dovrel::test {
namespace {

// One text stands for every refusal where a session exists but cannot be used, so the row name
// printed on failure is what tells the causes apart.
const QString kNoStoreContext = SyncSessionRules::noStoreContextMessage;

// The arguments are read as Latin-1, so pass plain ASCII only. An empty string stands for a token
// or store that the session lacks.
AuthSession session(const char* token, const char* scope, const char* storeUuid) {
    AuthSession s;
    s.accessToken = QString::fromLatin1(token);
    s.authScope = QString::fromLatin1(scope);
    s.storeUuid = QString::fromLatin1(storeUuid);
    return s;
}

// Without a session the message depends on the exchange, and it wins over offline mode: pull is
// asked with offline set to true and still gets the sign-in text.
TEST(SyncSessionRules, WhenAnExchangeMayRun) {
    const std::optional<AuthSession> none;
    EXPECT_EQ(SyncSessionRules::availabilityError(SyncExchange::bootstrap, none, false),
              QStringLiteral("يجب تسجيل الدخول عبر API قبل تنفيذ bootstrap."));
    EXPECT_EQ(SyncSessionRules::availabilityError(SyncExchange::pull, none, true),
              QStringLiteral("يجب تسجيل الدخول عبر API قبل تنفيذ pull."));
    EXPECT_EQ(SyncSessionRules::availabilityError(SyncExchange::push, none, false),
              QStringLiteral("يجب تسجيل الدخول عبر API قبل رفع المبيعات المعلقة."));

    // The first row is the one usable session. Each later row changes a single condition of it, so
    // a failing row points to the rule that broke.
    const struct {
        const char* name;
        AuthSession session;
        bool offline;
        bool available;
    } cases[] = {
        {"store session", session("t", "tenant", "s-1"), false, true},
        {"offline mode", session("t", "tenant", "s-1"), true, false},
        {"platform scope", session("t", "platform", "s-1"), false, false},
        {"no store named", session("t", "tenant", ""), false, false},
        {"no token", session("", "tenant", "s-1"), false, false},
    };
    for (const auto& c : cases) {
        // With a session present, the verdict must be the same for all three exchanges, which
        // makes fifteen checks from five rows.
        for (SyncExchange exchange :
             {SyncExchange::bootstrap, SyncExchange::pull, SyncExchange::push}) {
            EXPECT_EQ(SyncSessionRules::availabilityError(exchange, c.session, c.offline),
                      c.available ? std::nullopt : std::optional(kNoStoreContext))
                << c.name;
        }
    }
}

TEST(SyncSessionRules, StatusAtRestAndAsShown) {
    const AuthSession store = session("t", "tenant", "s-1");
    const AuthSession platform = session("t", "platform", "s-1");
    const AuthSession storeless = session("t", "tenant", "");
    using S = SyncRuntimeStatus;
    // For a usable store session the last argument decides between ready and online. Offline mode,
    // the platform scope and a missing session give offline even when it is true.
    EXPECT_EQ(SyncSessionRules::idleStatus(store, false, true), S::ready);
    EXPECT_EQ(SyncSessionRules::idleStatus(store, false, false), S::online);
    EXPECT_EQ(SyncSessionRules::idleStatus(store, true, true), S::offline);
    EXPECT_EQ(SyncSessionRules::idleStatus(platform, false, true), S::offline);
    EXPECT_EQ(SyncSessionRules::idleStatus(std::nullopt, false, true), S::offline);

    // Only the cursor is set here, so a cursor without any sync time is enough to be shown as
    // ready instead of online.
    SyncState synced;
    synced.cursor = QStringLiteral("c-1");
    const SyncState never;
    SyncState failed;
    failed.status = S::failed;
    EXPECT_EQ(SyncSessionRules::shownStatus(synced, store, false), S::ready);
    EXPECT_EQ(SyncSessionRules::shownStatus(never, store, false), S::online);
    // Unlike the status at rest, the shown one does not ask for a store.
    EXPECT_EQ(SyncSessionRules::shownStatus(never, storeless, false), S::online);
    EXPECT_EQ(SyncSessionRules::shownStatus(synced, platform, false), S::offline);
    // A failure stays visible while the session can be used, but offline mode covers it.
    EXPECT_EQ(SyncSessionRules::shownStatus(failed, store, false), S::failed);
    EXPECT_EQ(SyncSessionRules::shownStatus(failed, store, true), S::offline);
    EXPECT_EQ(SyncSessionRules::shownStatus(synced, std::nullopt, false), S::offline);
}

// Adds nothing to the fixture; it gives the controller tests a suite name of their own.
class SyncSessionTest : public SyncTest {};

TEST_F(SyncSessionTest, OfflineModeSendsNothingAndShowsOffline) {
    signIn();
    queueSale(savedSale(QStringLiteral("s-1"), QStringLiteral("INV-1")));
    // The controller is read before the switch below, so the later check proves that the shown
    // status follows offline mode by itself, before any run has started.
    SyncStatusController& shown = app().read(syncStatusProvider);
    EXPECT_EQ(shown.state(), SyncRuntimeStatus::online);

    app().read(offlineModeProvider).set(true);
    EXPECT_EQ(shown.state(), SyncRuntimeStatus::offline);
    // Each way of starting a run is tried, because each must be stopped by the same check. A
    // refused push reports 0 sales sent.
    awaitTask(sync().bootstrap());
    awaitTask(sync().pullIncremental());
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 0);
    awaitTask(sync().bootstrapAndPull());

    EXPECT_TRUE(syncRequests().isEmpty());
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::offline);
    EXPECT_EQ(sync().state().lastError, kNoStoreContext);
    // The refusal is also written to the store, not only kept in memory.
    EXPECT_EQ(syncStateValue("last_sync_error"), kNoStoreContext);
    EXPECT_EQ(shown.state(), SyncRuntimeStatus::offline);
    // The sale must remain pending and not become failed, since no attempt to send it was made.
    EXPECT_EQ(fetchJobs(*db).constFirst().status, SyncQueueStatus::pending);
}

TEST_F(SyncSessionTest, OnlyUsersWithSyncAccessStartARun) {
    signIn(QStringLiteral("mansour.pos"));  // a cashier
    // The answer is scripted although the first four runs must send nothing. It serves the sign-in
    // run further down.
    answerBootstrap({{"sync_cursor", "c-1"}});
    queueSale(savedSale(QStringLiteral("s-1"), QStringLiteral("INV-1")));

    awaitTask(sync().bootstrap());
    awaitTask(sync().pullIncremental());
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 0);
    awaitTask(sync().bootstrapAndPull());
    EXPECT_TRUE(syncRequests().isEmpty());
    EXPECT_EQ(sync().state().lastError, SyncController::notAllowedMessage);
    // A user without sync access gets the message only. The status stays online, because nothing
    // was tried and so nothing failed.
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::online);

    // The first sync after signing in is not a user's action; it sends what waits first.
    answerPush({{"synced_ids", {"queue-sale-s-1"}}});
    // The sign-in trigger skips the access check, so the same cashier who was refused above now
    // gets a full run. The push must come before the bootstrap in the request list.
    awaitTask(sync().bootstrap(SyncController::Trigger::signIn));
    EXPECT_EQ(syncRequests(),
              QStringList({u"/api/v1/sync/push-sales"_s, u"/api/v1/sync/bootstrap"_s}));
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::ready);
}

TEST_F(SyncSessionTest, ASecondRunWaitsForTheFirstAndStartsNothing) {
    signIn();
    // The 300 ms delay keeps the first run open while the other two are asked for and through the
    // 100 ms wait below. Without it the first could end early and the overlap would not be tested.
    answer("GET", "/api/v1/sync/bootstrap",
           Answer::json(200, {{"sync_cursor", "c-1"}}).after(std::chrono::milliseconds(300)));
    answerPush({{"synced_ids", {"queue-sale-s-1"}}});

    // None of the three is awaited yet; awaiting one here would let it finish before the next is
    // called.
    auto first = sync().bootstrap();
    auto push = sync().pushPendingSales();
    auto header = sync().bootstrapAndPull();
    EXPECT_TRUE(sync().isRunning());
    QTest::qWait(100);
    EXPECT_FALSE(push.isReady());
    EXPECT_FALSE(header.isReady());

    const SyncRunReport firstReport = awaitTask(std::move(first));
    // The push that had to wait returns 0 and sends no request of its own, as the single bootstrap
    // in the list below confirms.
    EXPECT_EQ(awaitTask(std::move(push)), 0);
    // The waiting caller hears how the run it waited for went.
    EXPECT_EQ(firstReport.push, SyncRunReport::Push::nothingWaited);
    EXPECT_EQ(awaitTask(std::move(header)).push, SyncRunReport::Push::nothingWaited);
    EXPECT_EQ(syncRequests(), QStringList({u"/api/v1/sync/bootstrap"_s}));
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    EXPECT_FALSE(sync().isRunning());

    // Once it has ended, the next run goes ahead.
    queueSale(savedSale(QStringLiteral("s-1"), QStringLiteral("INV-1")));
    // The sale is queued only now, so the count of 1 must come from this new run and shows that
    // the controller was released after the first.
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 1);
}

TEST_F(SyncSessionTest, EveryRunPushesFirstAndAFailedPushDoesNotStopTheDownload) {
    signIn();
    queueSale(savedSale(QStringLiteral("s-1"), QStringLiteral("INV-1")));
    // Both exchanges fail with different texts, so the last error tells which failure was kept.
    // The bootstrap's replaces the push's, and no pull follows a failed bootstrap.
    answer("POST", "/api/v1/sync/push-sales", Answer::json(500, {{"message", "متوقف"}}));
    answer("GET", "/api/v1/sync/bootstrap", Answer::json(502, {{"message", "Bad gateway"}}));
    awaitTask(sync().bootstrapAndPull());
    EXPECT_EQ(syncRequests(),
              QStringList({u"/api/v1/sync/push-sales"_s, u"/api/v1/sync/bootstrap"_s}));
    EXPECT_EQ(sync().state().lastError, QStringLiteral("Bad gateway"));
    EXPECT_EQ(fetchJobs(*db).constFirst().status, SyncQueueStatus::failed);

    answerBootstrap({{"sync_cursor", "c-1"}});
    answerPull({{"sync_cursor", "c-2"}});
    awaitTask(sync().bootstrapAndPull());
    // Skips the two requests of the first run. The failed sale is sent again, and the 500 scripted
    // earlier still answers it, while bootstrap and pull now succeed.
    EXPECT_EQ(syncRequests().mid(2),
              QStringList({u"/api/v1/sync/push-sales"_s, u"/api/v1/sync/bootstrap"_s,
                           u"/api/v1/sync/pull"_s}));
    // The download went through; the push's failure is what the state still says.
    EXPECT_EQ(sync().state().cursor, u"c-2"_s);
    // The sync time moves forward although the status is failed, since the download itself was
    // completed.
    EXPECT_EQ(sync().state().lastSyncAt, env.clock().now());
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
    EXPECT_EQ(sync().state().lastError, u"متوقف"_s);

    // A pull pushes first as well; once nothing waits, nothing more is sent.
    answerPush({{"synced_ids", {"queue-sale-s-1"}}});
    awaitTask(sync().pullIncremental());
    awaitTask(sync().bootstrapAndPull());
    // Three pushes in all: one in each of the two failing runs and one in the pull that succeeded.
    // The last run adds none, because the sale is synced by then.
    EXPECT_EQ(requestsTo(QStringLiteral("/api/v1/sync/push-sales")).size(), 3);
    EXPECT_EQ(fetchJobs(*db).constFirst().status, SyncQueueStatus::synced);
    // The header's run pulls after the cursor its bootstrap brought.
    EXPECT_EQ(requestsTo(QStringLiteral("/api/v1/sync/pull")).last().json().at("cursor"), "c-1");
    // The bootstrap sets the cursor back to c-1 and the pull then moves it to c-2. The successful
    // push also clears the error left by the earlier runs.
    EXPECT_EQ(sync().state(),
              (SyncState{SyncRuntimeStatus::ready, env.clock().now(), std::nullopt, u"c-2"_s}));
}

TEST_F(SyncSessionTest, TheStoredStateIsRestoredForTheStore) {
    signIn();
    db->setSyncState(QStringLiteral("cursor"), QStringLiteral("c-5"));
    db->setSyncState(QStringLiteral("last_sync_at"), QStringLiteral("2026-04-18T20:15:00.000"));
    db->setSyncState(QStringLiteral("last_sync_error"), QStringLiteral("Bad gateway"));
    // Invalidating makes the next read build the controller anew, which is when the stored values
    // are loaded. Without it the old state would be compared.
    app().invalidate(syncProvider);
    // A stored error text is restored but does not make the status failed; the cursor and time
    // still give ready.
    EXPECT_EQ(sync().state(), (SyncState{SyncRuntimeStatus::ready, localTime(2026, 4, 18, 20, 15),
                                         u"Bad gateway"_s, u"c-5"_s}));

    db->setSyncState(QStringLiteral("cursor"), QString());
    db->setSyncState(QStringLiteral("last_sync_at"), QStringLiteral("not a time"));
    db->setSyncState(QStringLiteral("last_sync_error"), QString());
    app().invalidate(syncProvider);
    // A present time text counts as synced even when it does not read as a time.
    EXPECT_EQ(sync().state(),
              (SyncState{SyncRuntimeStatus::ready, std::nullopt, std::nullopt, {}}));

    // With the cursor already emptied, removing the time text leaves no trace of a sync, so the
    // status falls from ready to online.
    db->setSyncState(QStringLiteral("last_sync_at"), QString());
    app().invalidate(syncProvider);
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::online);
    app().read(offlineModeProvider).set(true);
    app().invalidate(syncProvider);
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::offline);
}

// A server answer that ends the session, or only fails the exchange.
struct EndingCase {
    const char* name;
    SyncExchange exchange;
    int status;
    const char* message;
    std::optional<QString> loginMessage;  // none: the session stays
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter to a fixture that already has a test base class;
// TestWithParam would bring in a second one.
class SyncSessionEndingTest : public SyncTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(SyncSessionEndingTest, ServerRefusalsEndTheSessionOthersFailTheExchange) {
    const EndingCase& c = GetParam();
    signIn();
    // The path and the method must change together: bootstrap is a GET and pull is a POST.
    const char* path =
        c.exchange == SyncExchange::bootstrap ? "/api/v1/sync/bootstrap" : "/api/v1/sync/pull";
    answer(c.exchange == SyncExchange::bootstrap ? "GET" : "POST", path,
           Answer::json(c.status, {{"message", c.message}}));
    SyncController* controller = &sync();
    // Every published status is recorded, so a failed status that shows only briefly before the
    // session ends is caught too. Looking at the final state would miss it.
    QList<SyncRuntimeStatus> published;
    QObject::connect(controller, &Controller::changed,
                     [&published, controller] { published << controller->state().status; });

    awaitTask(c.exchange == SyncExchange::bootstrap ? controller->bootstrap()
                                                    : controller->pullIncremental());
    // An expected login message means that the session is gone and the reason is shown at sign-in.
    // Otherwise the session stays and the server's text becomes the sync error.
    if (c.loginMessage) {
        EXPECT_EQ(sessions().state(), std::nullopt);
        EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
        EXPECT_EQ(auth().state().errorMessage, c.loginMessage);
        EXPECT_FALSE(published.contains(SyncRuntimeStatus::failed));
    } else {
        EXPECT_TRUE(sessions().state().has_value());
        EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
        EXPECT_EQ(sync().state().lastError, QString::fromUtf8(c.message));
    }
}

// The status code alone does not decide. A 404 ends the session for the two store texts but not
// for "Route missing", and a 400 ends it for missing headers but not for "Bad cursor". The 403
// passes on the server's own words. The names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, SyncSessionEndingTest,
    ::testing::Values(
        EndingCase{"StoreNotFound", SyncExchange::pull, 404, "Store not found",
                   SyncSessionRules::staleStoreMessage},
        EndingCase{"StoreNotFoundArabic", SyncExchange::bootstrap, 404, "المتجر غير موجود",
                   SyncSessionRules::staleStoreMessage},
        EndingCase{"MissingStoreHeaders", SyncExchange::pull, 400, "Missing Tenant Context Headers",
                   SyncSessionRules::staleStoreMessage},
        EndingCase{"Forbidden", SyncExchange::bootstrap, 403, "Subscription Suspended",
                   u"Subscription Suspended"_s},
        EndingCase{"OtherNotFound", SyncExchange::pull, 404, "Route missing", std::nullopt},
        EndingCase{"OtherBadRequest", SyncExchange::bootstrap, 400, "Bad cursor", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace dovrel::test
