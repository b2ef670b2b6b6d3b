/*
 * Follows the restore of a stored session at start-up through to the final state. A table lists
 * what is stored, how the server answers the session check and what must come out; one
 * parameterized test runs each row. It fills the database and the server before it first asks for
 * the controller, then compares the state, the session store, the database and the sync signal. A
 * last test covers a check that brings back a changed user.
 */
#include "auth_fixture.h"
#include "features/auth/data/auth_repository.h"

#include <QSignalSpy>

#include <functional>
#include <optional>
#include <ostream>

namespace dovrel::test {
namespace {

// The table is built before any server runs, so what depends on the server's address is given as a
// function of it.
struct RestoreCase {
    const char* name;
    // The stored session for a server address; none: nothing stored.
    std::function<std::optional<AuthSession>(const QString& baseUrl)> stored;
    // Left empty in the cases whose outcome does not depend on the server's answer to the session
    // check.
    std::optional<Answer> me;
    AuthStatus status = AuthStatus::unauthenticated;
    // The expected message for the server address; none: no message.
    std::function<std::optional<QString>(const QString& baseUrl)> message;
    bool sessionKept = false;
    // The state keeps the stored "base_url" rather than the session's own address.
    bool atStoredAddress = false;
};

// GoogleTest finds this function by its argument type and prints the case's name instead of its
// raw bytes.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

std::optional<QString> noMessage(const QString&) { return std::nullopt; }

// Keeps only the pointer, so the text must outlive the table; string literals do.
std::function<std::optional<QString>(const QString&)> fixed(const char* text) {
    return [text](const QString&) { return QString::fromUtf8(text); };
}

const RestoreCase kRestoreCases[] = {
    {"NoSession", [](const QString&) { return std::nullopt; }, std::nullopt,
     AuthStatus::unauthenticated, noMessage, false, true},
    {"DemoSessionWithTheFallbackOff",
     [](const QString& url) {
         return std::optional(AuthRepository::localDemoSession(url, localTime(2026, 4, 18)));
     },
     std::nullopt, AuthStatus::unauthenticated,
     fixed("جلسة demo المحلية غير مسموح بها في build الإنتاج الحالي."), false, true},
    {"PlatformSession",
     [](const QString& url) {
         // The slash at the end must not be doubled in the message: an address ending in "/" still
         // gives a link ending in "/login".
         AuthSession s = storedStoreSession(url + QStringLiteral("/"));
         s.authScope = QStringLiteral("platform");
         return std::optional(s);
     },
     std::nullopt, AuthStatus::unauthenticated,
     [](const QString& url) {
         return std::optional(QStringLiteral("إدارة المنصة أصبحت متاحة عبر لوحة الويب فقط: ") +
                              url + QStringLiteral("/login"));
     },
     false},
    {"StoreSessionWithoutStoreContext",
     [](const QString& url) {
         AuthSession s = storedStoreSession(url);
         // Blanks instead of empty strings: a store field that holds only a space counts as
         // missing.
         s.storeId = s.storeUuid = s.storeCode = QStringLiteral(" ");
         return std::optional(s);
     },
     std::nullopt, AuthStatus::unauthenticated,
     fixed("بيانات المتجر المحفوظة محليًا غير مكتملة. يرجى تسجيل الدخول من جديد."), false},
    {"ExpiredToken", [](const QString& url) { return std::optional(storedStoreSession(url)); },
     Answer::json(401, {{"message", "Unauthenticated."}}), AuthStatus::unauthenticated,
     fixed("انتهت صلاحية الجلسة الحالية أو لم تعد صالحة. يرجى تسجيل الدخول من جديد."), false},
    {"ServerUnreachable", [](const QString& url) { return std::optional(storedStoreSession(url)); },
     Answer::closeConnection(), AuthStatus::unauthenticated,
     fixed("تعذر التحقق من الجلسة لأن خادم API غير متاح. يرجى التأكد من تشغيل الخادم ثم تسجيل "
           "الدخول."),
     false},
    {"ValidSession", [](const QString& url) { return std::optional(storedStoreSession(url)); },
     Answer::json(200, unchangedMeAnswer()), AuthStatus::authenticated, noMessage, true},
};

class AuthRestoreTest : public AuthTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(AuthRestoreTest, EndsInTheStateAndMessageOfItsCase) {
    const RestoreCase& c = GetParam();
    // The address of the last login, written with a trailing "/" so that it can be told apart.
    const QString storedBaseUrl = server.baseUrl() + QStringLiteral("/");
    // This entry, the session and the server's answer must all be in place before auth() is first
    // called, since the restore works from them.
    db->setMeta(QStringLiteral("base_url"), storedBaseUrl);
    const std::optional<AuthSession> stored = c.stored(server.baseUrl());
    if (stored) db->saveAuthSession(*stored);
    if (c.me) server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"), *c.me);

    int notified = 0;
    // Listener and spy are attached while the state is still initializing, so the change that ends
    // the restore cannot slip past them.
    auth().addListener(std::make_shared<const std::function<void()>>([&] { ++notified; }));
    QSignalSpy sync(&auth(), &AuthController::syncBootstrapRequested);
    EXPECT_EQ(auth().state().status, AuthStatus::initializing);
    waitForRestore();

    const AuthState& state = auth().state();
    EXPECT_EQ(state.status, c.status);
    EXPECT_EQ(state.errorMessage, c.message(server.baseUrl()));
    // The number of notifications is left open; what counts is that listeners hear of the end at
    // all.
    EXPECT_GE(notified, 1);
    // The stored session is read only when atStoredAddress is false, so a row that stores nothing
    // must set the flag to true.
    EXPECT_EQ(state.baseUrl, c.atStoredAddress ? storedBaseUrl : stored->baseUrl);
    // A kept session asks for the first sync exactly once, a dropped one not at all.
    EXPECT_EQ(sync.count(), c.sessionKept ? 1 : 0);
    if (c.sessionKept) {
        EXPECT_EQ(state.displayName, QStringLiteral("سارة"));
        EXPECT_EQ(state.branchName, QStringLiteral("فرع الكرادة"));
    }
    // Memory and database must agree. A session that cannot be used is removed from both, even
    // when the server was merely unreachable.
    EXPECT_EQ(sessions().state().has_value(), c.sessionKept);
    EXPECT_EQ(db->loadAuthSession().has_value(), c.sessionKept);
    // The client configuration is asked of the stored address at every start.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return metaValue("client_config_last_error") != QStringLiteral("<none>"); }));
    EXPECT_EQ(requestsTo(QStringLiteral("/api/client-config")).size(), 1);
}

// GoogleTest builds the test names from these, so each name must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, AuthRestoreTest, ::testing::ValuesIn(kRestoreCases),
                         [](const auto& p) { return std::string(p.param.name); });

using AuthRefreshTest = AuthTest;

TEST_F(AuthRefreshTest, ARefreshedSessionOfTheSameStoreIsSavedWithoutAStoreSwitch) {
    db->saveAuthSession(storedStoreSession(server.baseUrl()));
    Json renamed = unchangedMeAnswer();
    // One changed name is enough for the check to return a new session, which then has to be
    // saved.
    renamed["user"]["name"] = "سارة أحمد";
    server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"), Answer::json(200, renamed));

    waitForRestore();
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
    EXPECT_EQ(auth().state().displayName, QStringLiteral("سارة أحمد"));
    EXPECT_EQ(db->loadAuthSession()->displayName, QStringLiteral("سارة أحمد"));
    // Only the first load moved into the store.
    EXPECT_EQ(storeSwitches, 1);
    // Saving the refreshed session must not start another check, or each refresh could lead to the
    // next.
    EXPECT_EQ(requestsTo(QStringLiteral("/api/v1/me")).size(), 1);
}

}  // namespace
}  // namespace dovrel::test
