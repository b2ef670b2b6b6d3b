/*
 * Checks AuthSession on its own, without a server or a database: how it reads its scope, token and
 * store fields, and what copyWith changes. Most tests take one valid store session and overwrite
 * just the fields in question, so a different result can only come from those.
 */
#include "core/session/auth_session.h"

#include "core/config/build_settings.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

// Of the store fields only the UUID is set, which is enough for a tenant context. Tests about that
// context must therefore overwrite it.
AuthSession storeSession() {
    AuthSession s;
    s.accessToken = QStringLiteral("server-token");
    s.userId = 42;
    s.username = QStringLiteral("cashier");
    s.displayName = QStringLiteral("أمين الصندوق");
    s.baseUrl = QStringLiteral("https://api.example.test");
    s.branchId = QStringLiteral("1");
    s.branchName = QStringLiteral("الفرع الرئيسي");
    s.authScope = QStringLiteral("tenant");
    s.storeUuid = QStringLiteral("6f1c");
    s.savedAt = localTime(2026, 4, 19, 9);
    return s;
}

TEST(AuthSession, ScopeComparisonIsExact) {
    // Neither case nor blanks are forgiven, and an empty scope is not taken for a tenant.
    for (const char16_t* scope : {u"Tenant", u"TENANT", u" tenant", u"platform", u""}) {
        AuthSession s = storeSession();
        s.authScope = QString::fromUtf16(scope);
        EXPECT_FALSE(s.isTenantSession()) << s.authScope.toStdString();
    }
    EXPECT_TRUE(storeSession().isTenantSession());
}

TEST(AuthSession, TokenKinds) {
    struct Case {
        QString token;
        bool localDemo;
        bool realApi;
    };
    const QString demo = BuildSettings::localDemoToken();
    // A token falls into one of three kinds: empty, the demo token, or a server token. The demo
    // token must match exactly; with one blank added it already counts as a server token.
    const Case cases[] = {
        {QString(), false, false},
        {demo, true, false},
        {demo + QLatin1Char(' '), false, true},
        {QStringLiteral("server-token"), false, true},
    };
    for (const Case& c : cases) {
        AuthSession s = storeSession();
        s.accessToken = c.token;
        EXPECT_EQ(s.isLocalDemo(), c.localDemo) << c.token.toStdString();
        EXPECT_EQ(s.isRealApiSession(), c.realApi) << c.token.toStdString();
    }
}

TEST(AuthSession, TenantContextNeedsOneNonBlankStoreField) {
    struct Case {
        QString storeId, storeUuid, storeCode;
        bool expected;
    };
    const QString blank = QStringLiteral("  ");
    // One field with visible text is enough, whichever it is. A tab is as blank as a space.
    const Case cases[] = {
        {QString(), QString(), QString(), false},
        {blank, blank, QStringLiteral("\t"), false},
        {QStringLiteral("7"), blank, blank, true},
        {blank, QStringLiteral("6f1c"), QString(), true},
        {QString(), QString(), QStringLiteral("S01"), true},
    };
    for (const Case& c : cases) {
        AuthSession s = storeSession();
        s.storeId = c.storeId;
        s.storeUuid = c.storeUuid;
        s.storeCode = c.storeCode;
        // The bars in the failure text keep apart fields that may be empty or blank.
        EXPECT_EQ(s.hasTenantContext(), c.expected)
            << c.storeId.toStdString() << '|' << c.storeUuid.toStdString() << '|'
            << c.storeCode.toStdString();
    }
}

TEST(AuthSession, LocalDemoIsAStoreSessionWithoutStoreContext) {
    AuthSession demo;
    // Nothing but the token is set, so the tenant scope seen below is the default of a new
    // session.
    demo.accessToken = BuildSettings::localDemoToken();
    EXPECT_TRUE(demo.isLocalDemo());
    EXPECT_TRUE(demo.isTenantSession());
    EXPECT_FALSE(demo.hasTenantContext());
}

TEST(AuthSession, CopyWithRefreshesOnlyUserBranchAndStoreFields) {
    const AuthSession s = storeSession();
    const TimePoint refreshed = localTime(2026, 4, 19, 12);

    AuthSession expected = s;
    expected.savedAt = refreshed;
    // Even without a change the copy takes the new time.
    EXPECT_EQ(s.copyWith({}, refreshed), expected);

    AuthSession::Changes c;
    c.username = QStringLiteral("manager");
    c.displayName = QStringLiteral("المدير");
    c.branchId = QStringLiteral("2");
    c.branchName = QStringLiteral("فرع الكرادة");
    c.storeId = QStringLiteral("9");
    // Set to empty, which is not the same as left unset: an unset field keeps its old value, while
    // this one turns "6f1c" into an empty string.
    c.storeUuid = QString();
    c.storeCode = QStringLiteral("S09");
    c.storeName = QStringLiteral("متجر");
    expected.username = *c.username;
    expected.displayName = *c.displayName;
    expected.branchId = *c.branchId;
    expected.branchName = *c.branchName;
    expected.storeId = *c.storeId;
    expected.storeUuid = QString();
    expected.storeCode = *c.storeCode;
    expected.storeName = *c.storeName;
    // Whole sessions are compared, so this also proves that token, user id, address and scope stay
    // as they were.
    EXPECT_EQ(s.copyWith(c, refreshed), expected);
}

}  // namespace
}  // namespace dovrel
