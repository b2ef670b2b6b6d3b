#include "features/audit_log/application/audit_log_controller.h"

#include "audit_log_fixture.h"
#include "features/auth/application/auth_session_provider.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace dovrel::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

QStringList idsOf(const QList<AuditLogEntry>& entries) {
    QStringList ids;
    for (const auto& e : entries) ids << e.id;
    return ids;
}

Json storedEntry(const std::string& id, const std::string& entityId = "sale-1") {
    return Json{{"id", id},
                {"module", "sales"},
                {"action", "recordSale"},
                {"actor", "سارة"},
                {"branch_id", "branch-2"},
                {"entity_id", entityId},
                {"entity_label", "INV-1"},
                {"description", "بيع"},
                {"created_at", "2026-04-18T09:00:00.000"},
                {"before", nullptr},
                {"after", nullptr}};
}

TEST_F(AuditLogTest, StoresElevenKeysInOrderWithLocalIsoTimes) {
    signIn();
    restart();
    const TimePoint first = localTime(2026, 4, 19, 14, 3, 5, 120457);
    env.clock().set(first);
    auto args = saleRecord(QStringLiteral("1"));
    args.before = Json{{"total", 1500.0}, {"lines", 2}};
    auditLog().record(args);
    env.clock().set(localTime(2026, 4, 19, 14, 3, 6, 120000));
    auditLog().record(saleRecord(QStringLiteral("2")));

    const Json list = stored();
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_THAT(keysOf(list[1]),
                ElementsAre("id", "module", "action", "actor", "branch_id", "entity_id",
                            "entity_label", "description", "created_at", "before", "after"));
    EXPECT_EQ(list[1]["id"], "audit-" + std::to_string(microsSinceEpoch(first)));
    EXPECT_EQ(list[1]["action"], "recordSale");
    EXPECT_EQ(list[1]["created_at"], "2026-04-19T14:03:05.120457");
    EXPECT_EQ(list[0]["created_at"], "2026-04-19T14:03:06.120");
    EXPECT_EQ(list[1]["before"].dump(), R"({"total":1500.0,"lines":2})");
    EXPECT_TRUE(list[1]["after"].is_null());
}

TEST_F(AuditLogTest, NewestFirstAndRestoredUnchangedByANewController) {
    signIn();
    restart();
    auditLog().record(saleRecord(QStringLiteral("1")));
    env.clock().advance(std::chrono::seconds(3));
    auto second = saleRecord(QStringLiteral("2"));
    second.after = Json{{"nested", {{"b", 1}, {"a", "x"}}}};
    auditLog().record(second);

    const QList<AuditLogEntry> recorded = auditLog().state();
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].entityId, QStringLiteral("sale-2"));
    EXPECT_EQ(stored()[0]["entity_id"], "sale-2");
    const QString textBefore = *storedText();

    restart();
    EXPECT_EQ(auditLog().state(), recorded);
    EXPECT_EQ(*storedText(), textBefore);
}

TEST_F(AuditLogTest, RestoreWritesOnlyWhenItHasTo) {
    signIn();
    // Without the key: an empty trail and an empty stored list.
    restart();
    EXPECT_TRUE(auditLog().state().isEmpty());
    EXPECT_EQ(storedText(), QStringLiteral("[]"));

    // Nothing to drop: read in stored order and left exactly as stored.
    const QString spaced = QString::fromStdString("[ " + storedEntry("audit-2").dump() + " , " +
                                                  storedEntry("audit-1").dump() + " ]");
    storeText(spaced);
    restart();
    EXPECT_EQ(idsOf(auditLog().state()),
              (QStringList{QStringLiteral("audit-2"), QStringLiteral("audit-1")}));
    EXPECT_EQ(storedText(), spaced);

    // Legacy seeds (by id or by entity id) are dropped and the rest written back.
    storeText(QString::fromStdString(
        Json::array({storedEntry("audit-seed-1"), storedEntry("audit-3"),
                     storedEntry("audit-4", "shift-seed-2"), storedEntry("audit-5", "seed-5")})
            .dump()));
    restart();
    EXPECT_EQ(idsOf(auditLog().state()),
              (QStringList{QStringLiteral("audit-3"), QStringLiteral("audit-5")}));
    const Json list = stored();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["id"], "audit-3");
    EXPECT_EQ(list[1]["id"], "audit-5");
}

TEST_F(AuditLogTest, AStoredValueThatIsNotAListIsNeverOverwritten) {
    const QString cases[] = {
        QStringLiteral("[{\"id\": \"audit-1\""),  // not JSON at all
        QStringLiteral("{\"id\":\"audit-1\"}"),   // JSON, but not a list
        QStringLiteral("\"audit-1\""),
    };
    signIn();
    for (const QString& bad : cases) {
        SCOPED_TRACE(bad.toStdString());
        storeText(bad);
        restart();
        auditLog().record(saleRecord(QStringLiteral("1")));
        EXPECT_EQ(auditLog().state().size(), 1);  // kept in memory
        EXPECT_EQ(storedText(), bad);
    }
}

TEST_F(AuditLogTest, ARecordAfterAFailedReadTriesAgainAndKeepsBoth) {
    signIn();
    storeText(QStringLiteral("not json"));
    restart();
    auditLog().record(saleRecord(QStringLiteral("1")));
    ASSERT_EQ(storedText(), QStringLiteral("not json"));

    // The stored value became readable (a sync pull wrote it): both lists survive.
    storeText(QString::fromStdString(Json::array({storedEntry("audit-100")}).dump()));
    env.clock().advance(std::chrono::seconds(1));
    auditLog().record(saleRecord(QStringLiteral("2")));

    const QList<AuditLogEntry> entries = auditLog().state();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].entityId, QStringLiteral("sale-2"));
    EXPECT_EQ(entries[1].entityId, QStringLiteral("sale-1"));
    EXPECT_EQ(entries[2].id, QStringLiteral("audit-100"));
    EXPECT_EQ(stored().size(), 3u);
}

TEST_F(AuditLogTest, ElementsThatAreNotEntriesAreWrittenBackAsTheyWere) {
    signIn();
    storeText(QString::fromStdString(
        Json::array({storedEntry("audit-2"), "garbage", 42, storedEntry("audit-1")}).dump()));
    restart();
    EXPECT_EQ(idsOf(auditLog().state()),
              (QStringList{QStringLiteral("audit-2"), QStringLiteral("audit-1")}));

    auditLog().record(saleRecord(QStringLiteral("3")));
    const Json list = stored();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]["entity_id"], "sale-3");
    EXPECT_EQ(list[1]["id"], "audit-2");
    EXPECT_EQ(list[2]["id"], "audit-1");
    EXPECT_EQ(list[3], "garbage");
    EXPECT_EQ(list[4], 42);
}

TEST_F(AuditLogTest, ActorFromArgumentElseSessionDisplayNameElseSystem) {
    struct Case {
        const char* name;
        std::optional<QString> signedInAs;  // display name; none: no session
        std::optional<QString> given;
        QString expected;
    };
    const Case cases[] = {
        {"no session", std::nullopt, std::nullopt, QStringLiteral("system")},
        {"session", QStringLiteral("سارة"), std::nullopt, QStringLiteral("سارة")},
        {"empty display name", QString(), std::nullopt, QString()},
        {"given", QStringLiteral("سارة"), QStringLiteral("مدير"), QStringLiteral("مدير")},
        {"given empty", std::nullopt, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->clearAuthSession();
        if (c.signedInAs) signIn(*c.signedInAs);
        restart();
        auto args = saleRecord(QStringLiteral("1"));
        args.actor = c.given;
        auditLog().record(args);
        EXPECT_EQ(auditLog().state().front().actor, c.expected);
    }
}

TEST_F(AuditLogTest, IdsNeverRepeatWithinOneMicrosecond) {
    signIn();
    const std::int64_t now = microsSinceEpoch(env.clock().now());
    const std::string taken = "audit-" + std::to_string(now + 1);
    storeText(QString::fromStdString(Json::array({storedEntry(taken)}).dump()));
    restart();
    for (int i = 0; i < 3; ++i) auditLog().record(saleRecord(QString::number(i)));

    const auto id = [](std::int64_t n) { return QStringLiteral("audit-%1").arg(n); };
    EXPECT_EQ(idsOf(auditLog().state()),
              (QStringList{id(now + 3), id(now + 2), id(now), QString::fromStdString(taken)}));
}

TEST_F(AuditLogTest, ALoginIntoAnotherStoreComesFirstInThatStoresTrail) {
    // Store B already holds a trail; the program starts signed in to store A.
    signIn(QStringLiteral("سارة"), QStringLiteral("store-b"));
    storeText(QString::fromStdString(
        Json::array({storedEntry("audit-2"), storedEntry("audit-1")}).dump()));
    signIn(QStringLiteral("سارة"), QStringLiteral("store-a"));
    restart();
    auto& session = container->read(authSessionProvider);
    auditLog().record(saleRecord(QStringLiteral("in-a")));

    session.save(auditStoreSession(QStringLiteral("store-b"), QStringLiteral("علي")));
    auto login = saleRecord(QStringLiteral("login"));
    login.action = AuditLogAction::login;
    login.module = QStringLiteral("auth");
    auditLog().record(login);

    const QList<AuditLogEntry> entries = auditLog().state();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].action, AuditLogAction::login);
    EXPECT_EQ(entries[0].actor, QStringLiteral("علي"));
    EXPECT_EQ(entries[1].id, QStringLiteral("audit-2"));
    const Json list = stored();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["action"], "login");
    EXPECT_EQ(list[2]["id"], "audit-1");
}

}  // namespace
}  // namespace dovrel::test
