/*
 * Runs login, session check and logout of AuthRepository against the fixture's test server. A test
 * sets the server's answers, awaits the task and compares the session or the ApiException, and
 * often the recorded request as well. The session check and the logout take no session argument:
 * they work on the stored one, so a test has to save it before the call. Failures reach the caller
 * as an ApiException whose text is ready for the login screen.
 */
#include "features/auth/data/auth_repository.h"

#include "auth_fixture.h"
#include "core/config/build_settings.h"
#include "core/network/api_exception.h"
#include "features/auth/application/auth_providers.h"
#include "support/api_error_of.h"
#include "support/await_task.h"

#include <QSysInfo>

namespace dovrel::test {
namespace {

class AuthRepositoryTest : public AuthTest {
protected:
    // Read from the container at each call instead of being kept, so a test can reset the
    // container and go on with a new repository.
    AuthRepository& repository() { return app().read(authRepositoryProvider); }
    // The address is wrapped in blanks on purpose: every login made here also depends on the
    // address being trimmed. The default password has blanks too, but those must survive.
    AuthSession login(const QString& username, const QString& password = QStringLiteral(" pass ")) {
        return awaitTask(repository().login(
            QStringLiteral("  ") + server.baseUrl() + QStringLiteral(" "), username, password));
    }
    // Setting an answer again replaces the earlier one, which the loop over the failures relies
    // on.
    void answerLogin(Answer answer) {
        server.on(QStringLiteral("POST"), AuthApiService::loginPath, std::move(answer));
    }
};

TEST_F(AuthRepositoryTest, LoginSendsTheTrimmedNameUnderItsKeyAndTheDeviceHeaders) {
    answerLogin(Answer::json(200, storeLoginAnswer()));
    const struct {
        QString typed;
        const char* key;
        const char* sent;
    } cases[] = {
        {QStringLiteral("  Sara@shop.iq "), "email", "Sara@shop.iq"},
        {QStringLiteral(" sara "), "username", "sara"},
    };
    for (const auto& c : cases) {
        const AuthSession session = login(c.typed);
        EXPECT_EQ(session.baseUrl, server.baseUrl());

        // The server keeps the requests of both rounds, so the current one is the last.
        const auto request = server.requests().last();
        EXPECT_EQ(request.path, QStringLiteral("/api/v1/auth/login"));
        // The password goes as typed, blanks and all.
        EXPECT_EQ(request.json(), (Json{{c.key, c.sent}, {"password", " pass "}}));
        // The expected name is worked out from this machine's own host name, so the test does not
        // depend on where it runs.
        const QString device = AuthApiService::deviceName(QSysInfo::machineHostName());
        EXPECT_EQ(request.header(QStringLiteral("X-Device-Id")),
                  QStringLiteral("windows-") + device);
        EXPECT_EQ(request.header(QStringLiteral("X-Device-Name")), device);
        EXPECT_EQ(request.header(QStringLiteral("X-Device-Platform")), QStringLiteral("windows"));
        EXPECT_EQ(request.header(QStringLiteral("X-App-Version")), QStringLiteral("desktop"));
        // This holds in the second round too, after a login has already succeeded: a login request
        // carries neither a token nor a store.
        EXPECT_EQ(request.header(QStringLiteral("Authorization")), std::nullopt);
        EXPECT_EQ(request.header(QStringLiteral("X-Store-Uuid")), std::nullopt);
        EXPECT_EQ(request.header(QStringLiteral("Accept")), QStringLiteral("application/json"));
    }
}

// These functions need no server, so this is a plain test. A host name of blanks is trimmed to
// nothing and replaced, while " till-2 " only loses its blanks.
TEST(AuthApiServiceDevice, BlankHostNameIsADesktopDevice) {
    const auto headers = AuthApiService::deviceHeaders(QStringLiteral("   "));
    EXPECT_EQ(headers.value(QStringLiteral("X-Device-Name")), QStringLiteral("desktop-device"));
    EXPECT_EQ(headers.value(QStringLiteral("X-Device-Id")),
              QStringLiteral("windows-desktop-device"));
    EXPECT_EQ(AuthApiService::deviceName(QStringLiteral(" till-2 ")), QStringLiteral("till-2"));
}

TEST_F(AuthRepositoryTest, LoginFailuresCarryTheScreenMessage) {
    Json incomplete = storeLoginAnswer();
    incomplete["store"] = {{"uuid", " "}};
    Json noUser = storeLoginAnswer();
    noUser.erase("user");
    // A 422 always gets the fixed text, whereas a 429 keeps the server's own message, trimmed. The
    // last two answers arrive with status 200 but cannot be used, so their errors have no status:
    // an incomplete store is reported as an unreachable server, a wrong shape as an unexpected
    // error.
    const struct {
        const char* name;
        Answer answer;
        std::optional<int> status;
        QString message;
    } cases[] = {
        {"422", Answer::json(422, {{"message", "The given data was invalid."}}), 422,
         QStringLiteral("اسم المستخدم أو كلمة المرور غير صحيحة.")},
        {"429 keeps the server's words", Answer::json(429, {{"message", " حاول لاحقاً "}}), 429,
         QStringLiteral("حاول لاحقاً")},
        {"incomplete store", Answer::json(200, incomplete), std::nullopt,
         QStringLiteral("تعذر الوصول إلى خادم API. تحقق من عنوان الخادم واتصال الشبكة ثم أعد "
                        "المحاولة.")},
        {"malformed answer", Answer::json(200, noUser), std::nullopt,
         QStringLiteral("تعذر تسجيل الدخول بسبب خطأ غير متوقع أثناء الاتصال بالخادم.")},
    };
    for (const auto& c : cases) {
        answerLogin(c.answer);
        const ApiException error = apiErrorOf(
            repository().login(server.baseUrl(), QStringLiteral("sara"), QStringLiteral("secret")));
        EXPECT_EQ(error.message(), c.message) << c.name;
        EXPECT_EQ(error.statusCode(), c.status) << c.name;
    }
}

TEST_F(AuthRepositoryTest, DemoFallbackOnlyForAdminWithTheDefaultPasswordWhenSwitchedOn) {
    // A closed connection yields no HTTP status, which is how an unreachable server looks to the
    // repository. The demo session is a fallback for this situation.
    answerLogin(Answer::closeConnection());
    const QString password = BuildSettings::defaultUserPassword();

    // Off (this build): an unreachable server is an error even for admin.
    const ApiException off =
        apiErrorOf(repository().login(server.baseUrl(), QStringLiteral("admin"), password));
    EXPECT_EQ(off.statusCode(), std::nullopt);

    // The container goes first, so that the next repository is built with the flag switched on.
    container.reset();
    config.demoFallback = true;
    // The blanks around "admin" are trimmed before the name is compared. The password is compared
    // as typed: one blank more, as in the last call of this test, and the login fails.
    const AuthSession demo = login(QStringLiteral(" admin "), password);
    EXPECT_TRUE(demo.isLocalDemo());
    EXPECT_EQ(demo.username, QStringLiteral("admin"));
    EXPECT_EQ(demo.displayName, QStringLiteral("System Admin"));
    EXPECT_EQ(demo.baseUrl, server.baseUrl());
    EXPECT_EQ(demo.branchName, QStringLiteral("الفرع الرئيسي"));
    // The demo session names no store, so code that needs one must ask for the tenant context and
    // not only for the scope.
    EXPECT_FALSE(demo.hasTenantContext());

    // Any other name or password still fails.
    apiErrorOf(repository().login(server.baseUrl(), QStringLiteral("sara"), password));
    apiErrorOf(repository().login(server.baseUrl(), QStringLiteral("admin"),
                                  password + QStringLiteral(" ")));
}

TEST_F(AuthRepositoryTest, ValidationAsksAsTheStoredSessionAndRefreshesChanges) {
    // Written straight to the database before the repository is first read; the token and store
    // headers checked below come from this session.
    db->saveAuthSession(storedStoreSession(server.baseUrl()));
    Json renamed = unchangedMeAnswer();
    renamed["user"]["branch_name"] = "فرع المنصور";
    server.on(QStringLiteral("GET"), AuthRepository::mePath, Answer::json(200, renamed));

    const auto refreshed = awaitTask(repository().validateCurrentSession());
    // The returned session exists only if something changed, so this must hold before it is read.
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->branchName, QStringLiteral("فرع المنصور"));
    const auto request = server.requests().last();
    EXPECT_EQ(request.header(QStringLiteral("Authorization")),
              QStringLiteral("Bearer server-token-1"));
    EXPECT_EQ(request.header(QStringLiteral("X-Store-Uuid")), QStringLiteral("Store-A 01"));

    // The 401 has to arrive with its status: it is what tells a refused token from a server that
    // cannot be reached.
    server.on(QStringLiteral("GET"), AuthRepository::mePath, Answer::json(401, {{"message", "x"}}));
    EXPECT_EQ(apiErrorOf(repository().validateCurrentSession()).statusCode(), 401);
}

TEST_F(AuthRepositoryTest, OnlyServerSessionsAreCheckedOrLoggedOut) {
    // Logout is refused from the start. Only the store session at the end gets as far as this
    // answer, and awaiting that logout must still succeed.
    server.on(QStringLiteral("POST"), AuthApiService::logoutPath, Answer::json(500, {}));
    // No session: nothing to check, nothing to end.
    EXPECT_EQ(awaitTask(repository().validateCurrentSession()), std::nullopt);
    awaitTask(repository().logout());

    AuthSession platform = storedStoreSession(server.baseUrl());
    platform.authScope = QStringLiteral("platform");
    sessions().save(platform);
    // A platform session is turned down with an error before any request is sent.
    EXPECT_EQ(apiErrorOf(repository().validateCurrentSession()).message(),
              QStringLiteral("إدارة المنصة أصبحت متاحة من لوحة الويب فقط، ولا يمكن استعادة هذه "
                             "الجلسة داخل تطبيق سطح المكتب."));
    awaitTask(repository().logout());

    sessions().save(AuthRepository::localDemoSession(server.baseUrl(), env.clock().now()));
    // A demo session passes the check without the server, and without a change to report.
    EXPECT_EQ(awaitTask(repository().validateCurrentSession()), std::nullopt);
    awaitTask(repository().logout());
    // One check for all three situations above: no session, platform and demo. It has to stand
    // before the store session is saved, because that one does send a request.
    EXPECT_TRUE(server.requests().isEmpty());

    // A store session is logged out with its token; the server's refusal is swallowed.
    sessions().save(storedStoreSession(server.baseUrl()));
    awaitTask(repository().logout());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().last().path, QStringLiteral("/api/v1/auth/logout"));
    EXPECT_EQ(server.requests().last().header(QStringLiteral("Authorization")),
              QStringLiteral("Bearer server-token-1"));
}

}  // namespace
}  // namespace dovrel::test
