/*
 * Runs the auth controller against a fake server and a real local database, and checks the
 * published state, the stored session, the requests sent and the store switches after each step.
 * Most tests first call start(), which waits for the restore and then attaches a counting
 * listener. A login with a server token is followed by a check of that token in the background, so
 * tests wait for it before they count requests or finish. Settings in config must be changed
 * before the container is first used, because it is built from a copy of them.
 */
#include "auth_fixture.h"
#include "core/config/build_settings.h"
#include "core/database/sqlite_database.h"
#include "features/audit_log/data/stored_audit_log.h"
#include "features/auth/data/auth_repository.h"
#include "support/await_task.h"

#include <QSignalSpy>

namespace dovrel::test {
namespace {

class AuthControllerTest : public AuthTest {
protected:
    // Starts with nothing stored and the restore finished.
    void start() {
        waitForRestore();
        // Attached only after the restore has ended, so the counter holds just what the test
        // itself causes. The pointer is kept in a member because removeListener() is later called
        // with the same one.
        listener = std::make_shared<const std::function<void()>>([this] { ++notified; });
        auth().addListener(listener);
    }
    bool login(const QString& baseUrl, const QString& username,
               const QString& password = QStringLiteral("secret")) {
        return awaitTask(auth().login(baseUrl, username, password));
    }
    // Prepares both halves of a sign-in: the login answer and the "/api/v1/me" answer for the
    // check that follows. The second repeats the first without the token, so the check finds
    // nothing changed.
    void answerLogin(const Json& answer) {
        server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
                  Answer::json(200, answer));
        Json me = answer;
        me.erase("access_token");
        server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"), Answer::json(200, me));
    }

    int notified = 0;
    AuthController::Listener listener;
};

TEST_F(AuthControllerTest, LoginWithABlankFieldAsksForBothAndCallsNothing) {
    start();
    const AuthState before = auth().state();
    // Blanks count as missing input, once for the user name and once for the password.
    EXPECT_FALSE(login(server.baseUrl(), QStringLiteral("   ")));
    EXPECT_FALSE(login(server.baseUrl(), QStringLiteral("sara"), QStringLiteral("  ")));
    EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
    EXPECT_EQ(auth().state().errorMessage, QStringLiteral("يرجى إدخال اسم المستخدم وكلمة المرور."));
    EXPECT_EQ(auth().state().baseUrl, before.baseUrl);
    // The message reaches the state, but the listener is not called for input that never left the
    // device.
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(requestsTo(QStringLiteral("/api/v1/auth/login")).isEmpty());
}

TEST_F(AuthControllerTest, LoginWithoutAnAddressUsesTheDefaultAndRecordsWhatTheServerPublishes) {
    start();
    answerLogin(storeLoginAnswer());
    server.on(QStringLiteral("GET"), QStringLiteral("/api/client-config"),
              Answer::json(200, {{"data", {{"connectivity", {{"maintenance_mode", true}}}}}}));

    // The blank address falls back to the configured default, which the fixture points at the fake
    // server; that is why the request arrives there.
    EXPECT_TRUE(login(QStringLiteral("  "), QStringLiteral("sara")));
    EXPECT_EQ(requestsTo(QStringLiteral("/api/v1/auth/login")).size(), 1);
    EXPECT_EQ(metaValue("base_url"), server.baseUrl());
    // The configuration was fetched and written before the login returned.
    EXPECT_EQ(metaValue("api_base_url"), server.baseUrl());
    EXPECT_EQ(metaValue("maintenance_mode"), QStringLiteral("1"));
    EXPECT_EQ(metaValue("client_config_last_source"), server.baseUrl());
    EXPECT_EQ(metaValue("client_config_last_error"), QString());
    // The check of the new token runs after login() has returned, so the test waits for it before
    // the server is stopped.
    waitForSessionCheck();
}

TEST_F(AuthControllerTest, AFailedLoginLeavesNothingAndSaysWhy) {
    start();
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
              Answer::json(503, {{"message", "down"}}));
    // The spy has to exist before the login, or a signal sent during it would be missed.
    QSignalSpy sync(&auth(), &AuthController::syncBootstrapRequested);

    EXPECT_FALSE(login(server.baseUrl(), QStringLiteral("sara")));
    EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
    EXPECT_EQ(auth().state().errorMessage,
              QStringLiteral("تعذر الوصول إلى قاعدة بيانات هذا المتجر أو خدمة المنصة حالياً. يرجى "
                             "المحاولة لاحقاً أو مراجعة الدعم الفني."));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(sessions().state(), std::nullopt);
    EXPECT_EQ(metaValue("base_url"), QStringLiteral("<none>"));
    EXPECT_EQ(storeSwitches, 0);
    EXPECT_EQ(sync.count(), 0);
}

TEST_F(AuthControllerTest, ALoginIntoAnotherStoreResetsTheStoreBeforeItIsAuthenticated) {
    start();
    answerLogin(storeLoginAnswer(QStringLiteral("store-a")));
    ASSERT_TRUE(login(server.baseUrl(), QStringLiteral("sara")));
    waitForSessionCheck();
    EXPECT_EQ(storeSwitches, 1);

    Json otherStore = storeLoginAnswer(QStringLiteral("store-b"));
    // A different token makes this a new session in its own right, with a check of its own.
    otherStore["access_token"] = "server-token-2";
    answerLogin(otherStore);
    // What the store-scope switch had done by each published state.
    QList<std::pair<AuthStatus, int>> published;
    // Each state change is stored together with the number of switches made up to then. If the
    // controller published authenticated before switching, the last pair would hold 1 instead of
    // 2.
    QObject::connect(&auth(), &Controller::changed, [&] {
        published.append({auth().state().status, storeSwitches});
    });
    ASSERT_TRUE(login(server.baseUrl(), QStringLiteral("sara")));
    ASSERT_FALSE(published.isEmpty());
    EXPECT_EQ(published.last(), std::make_pair(AuthStatus::authenticated, 2));
    EXPECT_EQ(db->operationalScopeKey(), QStringLiteral("store-b"));
    // Requests are counted from the start of the test, so the second check is complete at 2. It
    // names the same store and must not cause a third switch.
    waitForSessionCheck(2);
    EXPECT_EQ(storeSwitches, 2);
}

TEST_F(AuthControllerTest, LogoutRecordsItsEntryInTheStoreItLeavesThenClears) {
    start();
    answerLogin(storeLoginAnswer());
    // The server refuses the logout, and the local session must be cleared all the same.
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/logout"),
              Answer::json(500, {{"message", "boom"}}));
    ASSERT_TRUE(login(server.baseUrl(), QStringLiteral("sara")));
    waitForSessionCheck();
    // Copied now, because the logout empties the session store and the test needs this session
    // again to reopen the store's database.
    const AuthSession session = *sessions().state();
    notified = 0;

    awaitTask(auth().logout());
    EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
    EXPECT_EQ(auth().state().errorMessage, std::nullopt);
    EXPECT_EQ(auth().state().displayName, QStringLiteral("سارة"));
    EXPECT_GE(notified, 1);
    EXPECT_EQ(sessions().state(), std::nullopt);
    EXPECT_EQ(db->loadAuthSession(), std::nullopt);
    EXPECT_FALSE(db->hasOperationalDatabase());
    EXPECT_EQ(storeSwitches, 2);  // in at the login, out at the logout
    const auto logouts = requestsTo(QStringLiteral("/api/v1/auth/logout"));
    ASSERT_EQ(logouts.size(), 1);
    EXPECT_EQ(logouts.last().header(QStringLiteral("Authorization")),
              QStringLiteral("Bearer server-token-1"));

    // The store that was left holds the entry, newest first.
    db->saveAuthSession(session);
    Json trail = Json::array();
    db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        for (const DbRow& row :
             sql.query(QStringLiteral("SELECT * FROM audit_entries ORDER BY seq DESC"))) {
            trail.push_back(auditEntryRecord(row));
        }
    });
    // Both entries must exist before they are read by index: the logout at 0 and the login at 1.
    ASSERT_EQ(trail.size(), 2u);
    const Json& entry = trail[0];
    EXPECT_EQ(entry["action"], "logout");
    EXPECT_EQ(entry["module"], "auth");
    EXPECT_EQ(entry["actor"], "سارة");
    EXPECT_EQ(entry["branch_id"], "branch-2");
    EXPECT_EQ(entry["entity_id"], "session-7");
    EXPECT_EQ(entry["entity_label"], "جلسة خروج");
    EXPECT_EQ(entry["description"], "تم تسجيل الخروج من النظام.");
    // Json is an ordered type here, so the keys must also come in this order for the two objects
    // to be equal.
    EXPECT_EQ(entry["before"], (Json{{"username", "sara@shop.iq"},
                                     {"base_url", server.baseUrl().toStdString()},
                                     {"auth_scope", "tenant"}}));
    EXPECT_EQ(trail[1]["action"], "login");
}

TEST_F(AuthControllerTest, LogoutWithoutASessionOnlyClears) {
    start();
    awaitTask(auth().logout());
    EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
    // Even with nothing to clear, the listener is told once, while no request is sent and no store
    // is switched.
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(requestsTo(QStringLiteral("/api/v1/auth/logout")).isEmpty());
    EXPECT_EQ(storeSwitches, 0);
}

TEST_F(AuthControllerTest, SessionsThatMayNotBeUsedAreClearedWhenTheStoreTakesThem) {
    start();
    AuthSession platform = storedStoreSession(server.baseUrl());
    platform.authScope = QStringLiteral("platform");
    AuthSession noStore = storedStoreSession(server.baseUrl());
    // Id, uuid and code are all emptied, so nothing is left that names a store.
    noStore.storeId = noStore.storeUuid = noStore.storeCode = QString();
    const struct {
        const char* name;
        AuthSession session;
        QString message;
    } cases[] = {
        {"demo", AuthRepository::localDemoSession(server.baseUrl(), env.clock().now()),
         QStringLiteral("تم رفض الجلسة المحلية لأن demo fallback غير مفعّل في هذه البيئة.")},
        {"platform", platform,
         QStringLiteral("إدارة المنصة أصبحت متاحة عبر لوحة الويب فقط: ") + server.baseUrl() +
             QStringLiteral("/login")},
        {"no store", noStore,
         QStringLiteral("بيانات المتجر الحالية غير مكتملة، لذلك تم إنهاء الجلسة لحماية بيانات "
                        "الجهاز.")},
    };
    for (const auto& c : cases) {
        // The session is saved directly, without a login, so the controller has to react to the
        // change in the session store. The clearing may come later than the save, hence the wait.
        sessions().save(c.session);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sessions().state(); })) << c.name;
        EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated) << c.name;
        EXPECT_EQ(auth().state().errorMessage, c.message) << c.name;
        EXPECT_EQ(db->loadAuthSession(), std::nullopt) << c.name;
    }
    EXPECT_TRUE(requestsTo(QStringLiteral("/api/v1/me")).isEmpty());
}

TEST_F(AuthControllerTest, ARefusedTokenEndsTheSessionInProductionOnly) {
    server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"),
              Answer::json(401, {{"message", "Unauthenticated."}}));
    for (const bool production : {true, false}) {
        // The old container goes first, because the auth settings are copied into it when they are
        // first read. The next call to auth() builds a new one with the changed setting.
        // Production comes first and ends without a session, so the second pass also starts with
        // nothing stored.
        container.reset();
        config.production = production;
        start();
        sessions().save(storedStoreSession(server.baseUrl()));
        // The saved session counts as authenticated at once; the refusal arrives only with the
        // answer to the check.
        EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
        ASSERT_TRUE(QTest::qWaitFor([&] { return auth().state().errorMessage.has_value(); }));
        if (production) {
            EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
            EXPECT_EQ(auth().state().errorMessage,
                      QStringLiteral("انتهت صلاحية الجلسة الحالية أو لم تعد صالحة. يرجى تسجيل "
                                     "الدخول من جديد."));
            EXPECT_EQ(sessions().state(), std::nullopt);
        } else {
            EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
            EXPECT_EQ(auth().state().errorMessage, QStringLiteral("Unauthenticated."));
            EXPECT_TRUE(sessions().state().has_value());
            sessions().clear();
        }
    }
}

TEST_F(AuthControllerTest, ALateRefusalOfAnEarlierTokenLeavesTheNewerSessionAlone) {
    start();
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
              Answer::json(200, storeLoginAnswer()));
    // The 400 ms delay keeps the first check open long enough for a second login to finish before
    // it.
    server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"),
              Answer::json(401, {}).after(std::chrono::milliseconds(400)));
    ASSERT_TRUE(login(server.baseUrl(), QStringLiteral("sara")));
    // The first check must have reached the server before the answers are replaced below, or it
    // would get the new answer instead of the refusal.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(QStringLiteral("/api/v1/me")).size() == 1; }));

    // Signed in again with a new token while the first check is still out.
    Json again = storeLoginAnswer();
    again["access_token"] = "server-token-2";
    answerLogin(again);
    ASSERT_TRUE(login(server.baseUrl(), QStringLiteral("sara")));
    waitForSessionCheck(2);
    // The first request was already in before this wait began, so its 400 ms delay ends within
    // these 500 ms.
    QTest::qWait(500);  // the refusal of the first token has arrived by now

    ASSERT_TRUE(sessions().state());
    EXPECT_EQ(sessions().state()->accessToken, QStringLiteral("server-token-2"));
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
    EXPECT_EQ(auth().state().errorMessage, std::nullopt);
}

TEST_F(AuthControllerTest, InvalidateClearsWithTheMessageAtTheSessionsAddress) {
    start();
    // The added path makes this address differ from the configured default, so the check below can
    // tell which of the two the state took.
    const QString address = server.baseUrl() + QStringLiteral("/tenant");
    sessions().save(storedStoreSession(address));
    auth().invalidateSession(QStringLiteral("المتجر موقوف."));
    EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
    EXPECT_EQ(auth().state().errorMessage, QStringLiteral("المتجر موقوف."));
    EXPECT_EQ(auth().state().baseUrl, address);
    EXPECT_EQ(sessions().state(), std::nullopt);
}

TEST_F(AuthControllerTest, TheListenerSlotHoldsOneAndIsEmptiedOnlyByItsOwn) {
    start();
    int other = 0;
    const auto second = std::make_shared<const std::function<void()>>([&] { ++other; });
    const auto stranger = std::make_shared<const std::function<void()>>([] {});

    auth().addListener(second);  // replaces the first
    // Neither a pointer that was never added nor one already replaced may empty the slot; the
    // logout below still has to reach the second listener.
    auth().removeListener(stranger);
    auth().removeListener(listener);
    awaitTask(auth().logout());
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(other, 1);

    auth().removeListener(second);
    awaitTask(auth().logout());
    // The count stays at 1 because the second listener was removed with its own pointer before
    // this logout.
    EXPECT_EQ(other, 1);
}

TEST_F(AuthControllerTest, DemoLoginWhenTheFallbackIsOnStartsNoSync) {
    // Set before start(), which builds the container and with it the copy of the settings.
    config.demoFallback = true;
    start();
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
              Answer::closeConnection());
    QSignalSpy sync(&auth(), &AuthController::syncBootstrapRequested);

    ASSERT_TRUE(
        login(server.baseUrl(), QStringLiteral("admin"), BuildSettings::defaultUserPassword()));
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
    EXPECT_EQ(auth().state().displayName, QStringLiteral("System Admin"));
    EXPECT_TRUE(sessions().state()->isLocalDemo());
    EXPECT_EQ(sync.count(), 0);
    // The demo session is never checked with the server.
    QTest::qWait(100);
    EXPECT_TRUE(requestsTo(QStringLiteral("/api/v1/me")).isEmpty());
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
}

}  // namespace
}  // namespace dovrel::test
