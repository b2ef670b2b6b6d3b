/*
 * These tests run the connection check and the manual sync steps against a scripted local server,
 * with the app's clock and sessions under the test's control. Without a session the check posts
 * placeholder credentials to the login path, and with one it asks the "me" path who is signed in.
 * Each test scripts the server's answer, awaits the task and then compares the resulting state
 * with the requests the server recorded. The sync tests run the bootstrap, pull and push steps in
 * that order, since the cursor expected at the end depends on it.
 */
#include "features/maintenance/application/maintenance_providers.h"
#include "features/maintenance/application/manual_sync.h"
#include "features/sync/sync_fixture.h"

namespace dovrel::test {
namespace {

using namespace std::chrono_literals;

const QString kLogin = u"/api/v1/auth/login"_s;
const QString kMe = u"/api/v1/me"_s;

class ConnectionDiagnosticsTest : public SyncTest {
protected:
    ConnectionDiagnosticsTest() {
        // A short wait for the probe, so that a silent server is a quick test.
        app().overrideWith(connectionDiagnosticsProvider, [](ProviderContainer& c) {
            // 300 ms is well below the 3 s delay of the time-out case, so that case ends by this
            // limit and not by the late 401.
            ApiClientOptions options;
            options.receiveTimeout = 300ms;
            return std::make_unique<ConnectionDiagnosticsController>(c, options);
        });
    }

    // Looked up through the container on every call instead of being kept, so a test that signs in
    // midway reads the current state.
    ConnectionDiagnosticsController& diagnostics() {
        return app().read(connectionDiagnosticsProvider);
    }
    void test() { awaitTask(diagnostics().testConnection()); }
};

TEST_F(ConnectionDiagnosticsTest, ProbeWithoutASession) {
    struct Case {
        const char* name;
        Answer answer;
        ConnectionDiagnosticsStatus status;
        QString message;  // a prefix for failures of the transport
    };
    const QString reachable = u"الخادم متاح ويستجيب لطلبات API."_s;
    // A 401 or 422 counts as success, because a server that judges the credentials has been
    // reached and has answered. A 500 is an answer too, but it fails and shows the server's own
    // message.
    const Case cases[] = {
        {"refused with 401", Answer::json(401, {{"message", "Invalid credentials"}}),
         ConnectionDiagnosticsStatus::success, reachable},
        {"refused with 422", Answer::json(422, {{"message", "The username is invalid."}}),
         ConnectionDiagnosticsStatus::success, reachable},
        {"accepted", Answer::json(200, {{"access_token", "t"}}),
         ConnectionDiagnosticsStatus::success, reachable},
        {"server error", Answer::json(500, {{"message", "Server Error"}}),
         ConnectionDiagnosticsStatus::failed, u"تعذر الوصول إلى API: Server Error."_s},
        {"time-out", Answer::json(401, Json::object()).after(3s),
         ConnectionDiagnosticsStatus::failed, u"تعذر الوصول إلى API: انتهت مهلة انتظار رد الخادم."_s},
        {"connection dropped", Answer::closeConnection(), ConnectionDiagnosticsStatus::failed,
         u"تعذر الوصول إلى API: انقطع الاتصال بالخادم قبل اكتمال الرد."_s},
    };
    waitForRestore();
    for (const Case& c : cases) {
        server.on(u"POST"_s, kLogin, c.answer);
        // Moves the clock so that each case has its own check time. A time stamp left over from
        // the case before would be one second behind and fail the comparison.
        env.clock().advance(1s);
        test();
        const ConnectionDiagnosticsState& s = diagnostics().state();
        EXPECT_EQ(s.status, c.status) << c.name;
        // Compared as a prefix, since a failure message may carry more text after the part listed
        // in the table.
        EXPECT_TRUE(s.message.startsWith(c.message)) << c.name << ": " << s.message.toStdString();
        EXPECT_EQ(s.checkedAt, env.clock().now()) << c.name;
    }
    const QList<FakePlatformServer::Request> probes = requestsTo(kLogin);
    ASSERT_FALSE(probes.isEmpty());
    EXPECT_EQ(probes.first().json(), (Json{{"username", "__check__"}, {"password", "__check__"}}));
    // The placeholder login goes out without a token.
    EXPECT_EQ(probes.first().header(u"Authorization"_s), std::nullopt);
    // The "accepted" case handed out an access token, yet the check must not turn it into a
    // session.
    EXPECT_FALSE(sessions().state().has_value());
}

TEST_F(ConnectionDiagnosticsTest, RealSessionAsksWhoItIs) {
    signIn();
    // Counted first because signing in may itself ask this path. The test then looks for exactly
    // one request more.
    const int before = requestsTo(kMe).size();
    test();
    EXPECT_EQ(diagnostics().state().status, ConnectionDiagnosticsStatus::success);
    EXPECT_EQ(diagnostics().state().message, u"الخادم متصل والجلسة الحالية صالحة."_s);
    ASSERT_EQ(requestsTo(kMe).size(), before + 1);
    EXPECT_EQ(requestsTo(kMe).last().header(u"Authorization"_s), u"Bearer server-token-1"_s);
    // A second login request would mean that the check sent its placeholder credentials although a
    // session existed.
    EXPECT_EQ(requestsTo(kLogin).size(), 1);  // only the sign-in itself

    // A rejected token: failed with the server's words, and the session stays.
    server.on(u"GET"_s, kMe, Answer::json(401, {{"message", "Unauthenticated."}}));
    test();
    EXPECT_EQ(diagnostics().state().status, ConnectionDiagnosticsStatus::failed);
    EXPECT_EQ(diagnostics().state().message, u"تعذر الوصول إلى API: Unauthenticated."_s);
    EXPECT_TRUE(sessions().state().has_value());
}

TEST_F(ConnectionDiagnosticsTest, StartsUntestedAndAgainAfterAStoreSwitch) {
    waitForRestore();
    EXPECT_EQ(diagnostics().state(), ConnectionDiagnosticsState{});
    EXPECT_EQ(diagnostics().state().message, u"لم يتم فحص الاتصال بعد."_s);
    server.on(u"POST"_s, kLogin, Answer::json(401, Json::object()));
    test();
    // Makes sure there is a result to lose. Otherwise the comparison after the sign-in would hold
    // without any reset.
    ASSERT_EQ(diagnostics().state().status, ConnectionDiagnosticsStatus::success);
    signIn();
    EXPECT_EQ(diagnostics().state(), ConnectionDiagnosticsState{});
}

TEST(ConnectionDiagnosticsMessageTest, SuffixFollowsTheBuild) {
    const QString suffix =
        u" الجلسة التجريبية المحلية متاحة فقط لأن demo fallback مفعّل في هذه البيئة."_s;
    // The suffix appears with false and true as the last two arguments, and with neither of the
    // other pairs tried here. The full stop is added when the reason lacks one: "Refused" becomes
    // "Refused.", while a reason that ends with a stop does not get a second.
    EXPECT_EQ(ConnectionDiagnosticsController::failureMessage(u"تعذر الاتصال بالخادم."_s, true,
                                                              true),
              u"تعذر الوصول إلى API: تعذر الاتصال بالخادم."_s);
    EXPECT_EQ(ConnectionDiagnosticsController::failureMessage(u"Refused"_s, false, true),
              u"تعذر الوصول إلى API: Refused."_s + suffix);
    EXPECT_EQ(ConnectionDiagnosticsController::failureMessage(u"Refused"_s, false, false),
              u"تعذر الوصول إلى API: Refused."_s);
}

class ManualSyncTest : public SyncTest {};

TEST_F(ManualSyncTest, EachStepDrivesTheSyncEngine) {
    signIn();
    answerBootstrap({{"sync_cursor", "c-1"}});
    answerPull({{"sync_cursor", "c-2"}});
    answerPush({{"synced_ids", Json::array()}});
    // Gives the push step a sale to send.
    queueSale(savedSale(u"sale-1"_s, u"SAL-20260419-0001"_s));

    struct Case {
        ManualSyncStep step;
        QString request;
    };
    const Case cases[] = {{ManualSyncStep::bootstrap, u"/api/v1/sync/bootstrap"_s},
                          {ManualSyncStep::pull, u"/api/v1/sync/pull"_s},
                          {ManualSyncStep::push, u"/api/v1/sync/push-sales"_s}};
    for (const Case& c : cases) {
        const int before = requestsTo(c.request).size();
        EXPECT_EQ(awaitTask(ManualSync::run(app(), c.step)), std::nullopt);
        // Compares with the count before the step and asks for more, not for one more, so a step
        // may send several requests.
        EXPECT_GT(requestsTo(c.request).size(), before) << c.request.toStdString();
    }
    // Bootstrap brought "c-1" and pull "c-2". The push answer has no cursor, so the one from the
    // pull must still be stored.
    EXPECT_EQ(syncStateValue("cursor"), u"c-2"_s);
}

TEST_F(ManualSyncTest, RefusedWithoutPermissionOrARealSession) {
    signIn(u"mansour.pos"_s);  // a cashier: no "sync.access"
    EXPECT_FALSE(ManualSync::allowed(app()));
    // Running the step checks the permission itself and returns the refusal as its result, so a
    // caller that did not ask first still sends nothing.
    EXPECT_EQ(awaitTask(ManualSync::run(app(), ManualSyncStep::bootstrap)),
              SyncController::notAllowedMessage);
    EXPECT_TRUE(syncRequests().isEmpty());

    // Without a session the reason changes from a missing permission to a missing API session, and
    // again no request goes out.
    sessions().clear();
    EXPECT_FALSE(ManualSync::available(app()));
    EXPECT_EQ(awaitTask(ManualSync::run(app(), ManualSyncStep::pull)),
              u"المزامنة تحتاج جلسة API حقيقية."_s);
    EXPECT_TRUE(syncRequests().isEmpty());
}

}  // namespace
}  // namespace dovrel::test
