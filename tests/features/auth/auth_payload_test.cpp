/*
 * Checks the two functions that turn server JSON into a session: sessionFromLoginResponse for a
 * login answer and refreshedSessionFromMe for a later check of a session already held. Tests
 * mostly start from a complete fixture answer, change one part and compare the result. The address
 * and the time are passed in as constants, so results can be compared exactly. Refused answers
 * come in two kinds: inconsistent content is an ApiException without a status, a wrong JSON shape
 * is std::invalid_argument.
 */
#include "features/auth/data/auth_payload.h"

#include "auth_fixture.h"
#include "core/network/api_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dovrel::test {
namespace {

const QString kBase = QStringLiteral("https://api.example.test");
const TimePoint kNow = localTime(2026, 4, 19, 10, 30);
const QString kIncompleteStore =
    QStringLiteral("بيانات المتجر المعادة من الخادم غير مكتملة، ولا يمكن متابعة الجلسة الحالية.");
const QString kInvalidScope =
    QStringLiteral("نطاق الجلسة المعاد من الخادم غير صالح لهذا المستخدم.");

// The typed name matters only where the answer names no user; then it becomes the username.
AuthSession fromLogin(const Json& answer, const QString& typed = QStringLiteral("sara")) {
    return sessionFromLoginResponse(answer, kBase, typed, kNow);
}

// Only ApiException is caught, so another exception type escapes and fails the test. If nothing is
// thrown, the returned placeholder equals none of the expected messages, and the caller's
// comparison fails.
QString apiMessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ApiException& e) {
        EXPECT_EQ(e.statusCode(), std::nullopt);
        return e.message();
    }
    return QStringLiteral("<no ApiException>");
}

TEST(LoginAnswer, MapsEveryField) {
    const AuthSession s = fromLogin(storeLoginAnswer());
    EXPECT_EQ(s.accessToken, QStringLiteral("server-token-1"));
    EXPECT_EQ(s.userId, 7);
    EXPECT_EQ(s.username, QStringLiteral("sara@shop.iq"));
    EXPECT_EQ(s.displayName, QStringLiteral("سارة"));
    // The address is the one passed in, as is the time in savedAt below.
    EXPECT_EQ(s.baseUrl, kBase);
    EXPECT_EQ(s.branchId, QStringLiteral("branch-2"));
    EXPECT_EQ(s.branchName, QStringLiteral("فرع الكرادة"));
    EXPECT_EQ(s.authScope, QStringLiteral("tenant"));
    EXPECT_EQ(s.storeId, QStringLiteral("12"));  // a number as text
    EXPECT_EQ(s.storeUuid, QStringLiteral("Store-A 01"));
    EXPECT_EQ(s.storeCode, QStringLiteral("S01"));
    EXPECT_EQ(s.storeName, QStringLiteral("متجر سارة"));
    EXPECT_EQ(s.savedAt, kNow);
}

TEST(LoginAnswer, MissingValuesTakeTheirDefaults) {
    // A store with nothing but a code is enough to be accepted.
    Json sparse = {{"token", "t-2"}, {"user", {{"id", 9.8}}}, {"store", {{"code", "S9"}}}};
    const AuthSession store = fromLogin(sparse);
    EXPECT_EQ(store.accessToken, QStringLiteral("t-2"));
    EXPECT_EQ(store.userId, 9);  // cut, not rounded
    EXPECT_EQ(store.username, QStringLiteral("sara"));
    // With no name in the answer the display name follows the username, which here is the typed
    // "sara"; further down, the answer's "sara.k" takes its place in both.
    EXPECT_EQ(store.displayName, QStringLiteral("sara"));
    EXPECT_EQ(store.branchId, QStringLiteral("branch-main"));
    EXPECT_EQ(store.branchName, QStringLiteral("الفرع الرئيسي"));
    EXPECT_EQ(store.authScope, QStringLiteral("tenant"));
    EXPECT_EQ(store.storeUuid, QString());

    // A missing token is no error here: the session is built with an empty one and does not count
    // as a server session.
    sparse.erase("token");
    sparse["user"]["username"] = "sara.k";
    const AuthSession noToken = fromLogin(sparse);
    EXPECT_EQ(noToken.accessToken, QString());
    EXPECT_FALSE(noToken.isRealApiSession());
    EXPECT_EQ(noToken.displayName, QStringLiteral("sara.k"));

    // A platform login needs no store and has a branch of its own.
    const AuthSession platform =
        fromLogin({{"access_token", "p"}, {"auth_scope", "platform"}, {"user", {{"id", 1}}}});
    EXPECT_EQ(platform.authScope, QStringLiteral("platform"));
    EXPECT_EQ(platform.branchId, QStringLiteral("platform"));
    EXPECT_EQ(platform.branchName, QStringLiteral("Platform"));
}

TEST(LoginAnswer, InconsistentAnswersFailWithoutStatus) {
    Json blankStore = storeLoginAnswer();
    // Blanks are not a value: three spaces as the only store field count as no store at all, just
    // like the erased store below.
    blankStore["store"] = {{"uuid", "   "}};
    EXPECT_EQ(apiMessageOf([&] { fromLogin(blankStore); }), kIncompleteStore);

    Json noStore = storeLoginAnswer();
    noStore.erase("store");
    EXPECT_EQ(apiMessageOf([&] { fromLogin(noStore); }), kIncompleteStore);

    Json strangeScope = storeLoginAnswer();
    // Differs from the accepted "tenant" only in case, so the scope is compared exactly.
    strangeScope["auth_scope"] = "Tenant";
    EXPECT_EQ(apiMessageOf([&] { fromLogin(strangeScope); }), kInvalidScope);
}

TEST(LoginAnswer, WrongShapesAreNotApiErrors) {
    Json noUser = storeLoginAnswer();
    noUser.erase("user");
    Json textId = storeLoginAnswer();
    textId["user"]["id"] = "7";
    // A store that is absent is an ApiException, but a store of the wrong JSON type is a shape
    // error.
    Json listStore = storeLoginAnswer();
    listStore["store"] = Json::array();
    for (const Json& answer : {noUser, textId, listStore}) {
        EXPECT_THROW(fromLogin(answer), std::invalid_argument) << answer.dump();
    }
}

TEST(MeAnswer, RefreshesOnlyWhatChanged) {
    const AuthSession current = storedStoreSession(kBase);
    // No value means that nothing changed, so the caller has nothing to save.
    EXPECT_EQ(refreshedSessionFromMe(unchangedMeAnswer(), current, kNow), std::nullopt);

    // The user under "data"; values it leaves out stay as they were.
    Json renamed = unchangedMeAnswer();
    renamed["data"] = {{"name", "سارة أحمد"}};
    const auto refreshed = refreshedSessionFromMe(renamed, current, kNow);
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->displayName, QStringLiteral("سارة أحمد"));
    EXPECT_EQ(refreshed->username, current.username);
    EXPECT_EQ(refreshed->branchName, current.branchName);
    EXPECT_EQ(refreshed->accessToken, current.accessToken);
    // A changed session takes the time passed in, not the time at which the current one was saved.
    EXPECT_EQ(refreshed->savedAt, kNow);

    // The store in the current session does not stand in for one missing from the answer.
    Json withoutStore = unchangedMeAnswer();
    withoutStore.erase("store");
    EXPECT_EQ(apiMessageOf([&] { refreshedSessionFromMe(withoutStore, current, kNow); }),
              kIncompleteStore);
    // Without "auth_scope" the scope is not checked.
    Json withoutScope = unchangedMeAnswer();
    withoutScope.erase("auth_scope");
    EXPECT_EQ(refreshedSessionFromMe(withoutScope, current, kNow), std::nullopt);
}

}  // namespace
}  // namespace dovrel::test
