/*
 * Pins how a session is turned into the key that names a store's database file. One table of
 * sessions runs through scopeKeyForSession, and each row states the key expected back, or nullopt
 * where none may come out. A second test checks the file name built around a finished key, using
 * the same abc-12_3 that the first row produces.
 */
#include "core/database/scope_key.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

struct ScopeCase {
    const char* name;
    QString authScope;
    QString storeUuid, storeCode, storeId, username;
    // nullopt means the session must give no key at all, which is not the same as an empty one.
    std::optional<QString> key;
};

// Fields are tried in the order uuid, code, id, user name, and one holding only spaces counts as
// blank. The chosen value is trimmed and lowered, then its other characters become _, so " AbC-12
// 3 " ends as abc-12_3.
TEST(ScopeKey, NormalisesTheFirstNonBlankStoreFieldOfAStoreSession) {
    const QString blank = QStringLiteral("  ");
    const QString tenant = QStringLiteral("tenant");
    const std::vector<ScopeCase> cases = {
        {"uuid trimmed and lowered", tenant, QStringLiteral(" AbC-12 3 "), QString(), QString(),
         QStringLiteral("sara"), QStringLiteral("abc-12_3")},
        {"code when uuid blank", tenant, blank, QStringLiteral("C-9"), QStringLiteral("1"),
         QStringLiteral("sara"), QStringLiteral("c-9")},
        {"id when uuid and code blank", tenant, blank, blank, QStringLiteral(" 42 "),
         QStringLiteral("sara"), QStringLiteral("42")},
        {"user name when store fields blank", tenant, blank, QString(), blank,
         QStringLiteral("Sara  K"), QStringLiteral("sara_k")},
        {"arabic-only user name", tenant, QString(), QString(), QString(), QStringLiteral("سارة"),
         QStringLiteral("_")},
        {"runs of _ collapse, hyphens stay", tenant, QStringLiteral("__a..b--c__"), QString(),
         QString(), QString(), QStringLiteral("_a_b--c_")},
        {"case and foreign characters share a key", tenant, QStringLiteral("Shop#1"), QString(),
         QString(), QString(), QStringLiteral("shop_1")},
        {"everything blank", tenant, blank, blank, blank, blank, std::nullopt},
        {"platform session", QStringLiteral("platform"), QStringLiteral("s-1"), QString(),
         QString(), QStringLiteral("sara"), std::nullopt},
        {"scope compared exactly", QStringLiteral("Tenant"), QStringLiteral("s-1"), QString(),
         QString(), QStringLiteral("sara"), std::nullopt},
    };
    for (const ScopeCase& c : cases) {
        AuthSession session;
        session.authScope = c.authScope;
        session.storeUuid = c.storeUuid;
        session.storeCode = c.storeCode;
        session.storeId = c.storeId;
        session.username = c.username;
        EXPECT_EQ(scopeKeyForSession(session), c.key) << c.name;
    }
    // The argument is optional, so having no session must be accepted.
    EXPECT_EQ(scopeKeyForSession(std::nullopt), std::nullopt);
}

TEST(ScopeKey, NamesTheStoreFile) {
    EXPECT_EQ(operationalDatabaseFileName(QStringLiteral("abc-12_3")),
              QStringLiteral("dovrel_pos_abc-12_3.sqlite"));
}

}  // namespace
}  // namespace dovrel
