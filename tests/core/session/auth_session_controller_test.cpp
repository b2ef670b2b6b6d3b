/*
 * Checks how AuthSessionController keeps three things in step: the session row in the launcher
 * database, the state it publishes, and the reset of store-scoped providers when the scope key
 * changes. The fixture runs a real database in a test folder and puts a probe provider in store
 * scope; the probe being dropped is how a switch is seen. Since dropping an unbuilt provider
 * announces nothing, a test has to arm the probe before the step it watches. Failures are prepared
 * through a second connection to the same file.
 */
#include "core/session/auth_session_controller.h"

#include "core/database/database_error.h"
#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/session/auth_session_provider.h"
#include "core/session/session_scope_key.h"
#include "core/state/provider_container.h"
#include "core/state/state_controller.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace dovrel {
namespace {

AuthSession storeSession(const QString& storeUuid, std::int64_t userId = 7) {
    AuthSession s;
    s.accessToken = QStringLiteral("server-token");
    s.userId = userId;
    s.username = QStringLiteral("sara");
    s.displayName = QStringLiteral("سارة");
    s.baseUrl = QStringLiteral("https://api.example.test");
    s.branchId = QStringLiteral("branch-main");
    s.branchName = QStringLiteral("الفرع الرئيسي");
    s.storeUuid = storeUuid;
    // The fixed time makes two sessions built from the same arguments equal, which the comparisons
    // below rely on.
    s.savedAt = localTime(2026, 4, 19, 9, 0, 0);
    return s;
}

AuthSession platformSession() {
    // The store uuid is kept on purpose, so the scope key must come from the scope and not from
    // the store fields.
    AuthSession s = storeSession(QStringLiteral("store-a"));
    s.authScope = QStringLiteral("platform");
    return s;
}

// Stands for every store-scoped controller: built again after each store-scope switch.
class ScopedProbe final : public StateController<int> {
public:
    explicit ScopedProbe(int build) : StateController(build) {}
};

class AuthSessionControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override must be in place before the first read of the session provider. The
        // container owns only the pointer it is handed; the fixture keeps the database itself.
        container.overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        QObject::connect(&container, &ProviderContainer::invalidated,
                         [this](const QString& name) {
                             // Other providers may be invalidated in the same switch, so only the
                             // probe's name is counted and one switch adds one.
                             if (name == probe.name()) ++switches;
                         });
    }

    // The first call builds the controller, which already tries to load the stored session.
    AuthSessionController& sessions() { return container.read(authSessionProvider); }
    // Builds the probe when it is not there, so that the next switch has something to reset.
    void armProbe() { container.read(probe); }
    bool probeSurvived() const { return container.exists(probe); }
    // Another connection to the launcher file, for preparing failures behind the store's back.
    std::unique_ptr<SqliteDatabase> launcher() {
        // Used as a temporary, this connection is closed again at the end of the statement that
        // opened it.
        return SqliteDatabase::open(
            QDir(env.appDataFolder()).filePath(LocalDatabaseService::launcherFileName));
    }

    // Member order matters: the database opens inside the folder of `env`, and `container`,
    // declared last, is destroyed first, while the database and the probe its instances came from
    // still exist.
    test::TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    int probeBuilds = 0;
    int switches = 0;
    const Provider<ScopedProbe> probe{
        "scopedProbeProvider",
        [this](ProviderContainer&) { return std::make_unique<ScopedProbe>(++probeBuilds); },
        ProviderScope::Store};
    ProviderContainer container;
};

TEST(SessionScopeKey, FollowsScopeThenStoreFieldsThenUserId) {
    struct Case {
        const char* name;
        std::optional<AuthSession> session;
        QString expected;
    };
    // A uuid of blanks counts as missing, so the key falls through to the store code, which is
    // trimmed from " S01 " to "S01".
    AuthSession byCode = storeSession(QStringLiteral("  "));
    byCode.storeCode = QStringLiteral(" S01 ");
    AuthSession byId = storeSession(QString());
    byId.storeId = QStringLiteral("42");
    const Case cases[] = {
        {"no session", std::nullopt, QStringLiteral("guest")},
        {"platform, even with a store", platformSession(), QStringLiteral("platform")},
        {"uuid trimmed, case kept", storeSession(QStringLiteral(" Store-A\t")),
         QStringLiteral("Store-A")},
        {"code when the uuid is blank", byCode, QStringLiteral("S01")},
        {"id last", byId, QStringLiteral("42")},
        {"no store context", storeSession(QString(), 7), QStringLiteral("tenant-7")},
    };
    for (const Case& c : cases) EXPECT_EQ(sessionScopeKey(c.session), c.expected) << c.name;
}

TEST_F(AuthSessionControllerTest, StartWithoutStoredSessionRunsNoSwitch) {
    // Arming comes before the controller is built, so a switch during its construction would be
    // noticed.
    armProbe();
    AuthSessionController& controller = sessions();

    EXPECT_TRUE(controller.isLoaded());
    EXPECT_EQ(controller.state(), std::nullopt);
    EXPECT_EQ(switches, 0);
    EXPECT_TRUE(probeSurvived());
}

TEST_F(AuthSessionControllerTest, StartWithStoredStoreSessionLoadsOnceAndSwitchesOnce) {
    const AuthSession stored = storeSession(QStringLiteral("store-a"));
    db->saveAuthSession(stored);
    armProbe();

    AuthSessionController& controller = sessions();
    EXPECT_EQ(controller.state(), stored);
    // Loading moves the key from "guest" to "store-a", which is one switch.
    EXPECT_EQ(switches, 1);

    // A second caller gets the loaded session, not a second read of the table.
    launcher()->exec(QStringLiteral("DELETE FROM auth_session"));
    // The first switch dropped the probe; without a new one a second switch would go unseen.
    armProbe();
    EXPECT_EQ(controller.ensureLoaded(), stored);
    EXPECT_EQ(controller.state(), stored);
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(probeSurvived());
}

TEST_F(AuthSessionControllerTest, DatabaseFirstThenStateThenSwitch) {
    AuthSessionController& controller = sessions();
    armProbe();
    QStringList events;
    QObject::connect(&controller, &Controller::changed, [&] {
        events << QStringLiteral("published");
        // The store's file is already open when listeners hear of the session.
        EXPECT_EQ(db->operationalScopeKey(), QStringLiteral("store-b"));
    });
    QObject::connect(&container, &ProviderContainer::invalidated, [&](const QString& name) {
        if (name != probe.name()) return;
        events << QStringLiteral("switched");
        // Whoever rebuilds during the switch must already find the new session in the controller.
        EXPECT_EQ(controller.state(), storeSession(QStringLiteral("store-b")));
    });

    controller.save(storeSession(QStringLiteral("store-b")));

    EXPECT_EQ(events, (QStringList{QStringLiteral("published"), QStringLiteral("switched")}));
    EXPECT_EQ(db->loadAuthSession(), storeSession(QStringLiteral("store-b")));
}

TEST_F(AuthSessionControllerTest, SaveSwitchesOnlyWhenTheScopeKeyChanges) {
    struct Case {
        const char* name;
        AuthSession first;
        AuthSession second;
        bool switches;
    };
    AuthSession::Changes renamed;
    renamed.displayName = QStringLiteral("سارة أحمد");
    // The copy differs in display name and save time, neither of which is part of the scope key.
    const AuthSession refreshed = storeSession(QStringLiteral("store-a"))
                                      .copyWith(renamed, localTime(2026, 4, 19, 11, 0, 0));
    // What counts is the key, not the session. Users 7 and 8 share "store-a", and blanks are
    // trimmed, so neither case switches. Without a store the user id makes the key, so "tenant-7"
    // to "tenant-8" does.
    const Case cases[] = {
        {"same store, other user", storeSession(QStringLiteral("store-a"), 7),
         storeSession(QStringLiteral("store-a"), 8), false},
        {"refreshed copy", storeSession(QStringLiteral("store-a")), refreshed, false},
        {"blanks around the uuid", storeSession(QStringLiteral("store-a")),
         storeSession(QStringLiteral("  store-a ")), false},
        {"uuid differs in case", storeSession(QStringLiteral("store-a")),
         storeSession(QStringLiteral("Store-A")), true},
        {"other store", storeSession(QStringLiteral("store-a")),
         storeSession(QStringLiteral("store-b")), true},
        {"no store context, other user", storeSession(QString(), 7), storeSession(QString(), 8),
         true},
        {"store to platform", storeSession(QStringLiteral("store-a")), platformSession(), true},
    };
    for (const Case& c : cases) {
        AuthSessionController& controller = sessions();
        controller.save(c.first);
        // Saving the first session may itself switch, because the controller still holds the
        // previous case's session. The probe is therefore armed and the counter cleared only after
        // it.
        armProbe();
        switches = 0;

        controller.save(c.second);

        EXPECT_EQ(controller.state(), c.second) << c.name;
        EXPECT_EQ(switches, c.switches ? 1 : 0) << c.name;
        EXPECT_EQ(probeSurvived(), !c.switches) << c.name;
    }
}

TEST_F(AuthSessionControllerTest, ClearSwitchesOnlyWhenASessionWasCached) {
    AuthSessionController& controller = sessions();
    armProbe();
    // Nothing is cached yet, so the key stays "guest" and the probe is left alone.
    controller.clear();
    EXPECT_EQ(switches, 0);

    controller.save(platformSession());
    ASSERT_EQ(switches, 1);
    // The save has just dropped the probe, so it must be built again for clear() to have something
    // to reset.
    armProbe();

    controller.clear();

    EXPECT_EQ(controller.state(), std::nullopt);
    EXPECT_EQ(switches, 2);
    EXPECT_FALSE(probeSurvived());
    EXPECT_EQ(db->loadAuthSession(), std::nullopt);
}

TEST_F(AuthSessionControllerTest, FailingDatabaseOperationChangesNothing) {
    const AuthSession before = storeSession(QStringLiteral("store-a"));
    AuthSessionController& controller = sessions();
    controller.save(before);
    armProbe();
    switches = 0;
    // Run after each refused operation. State, loaded flag and probe must be as before, which
    // holds only if the database write comes ahead of the other steps.
    const auto unchanged = [&](const char* step) {
        EXPECT_EQ(controller.state(), before) << step;
        EXPECT_TRUE(controller.isLoaded()) << step;
        EXPECT_EQ(switches, 0) << step;
        EXPECT_TRUE(probeSurvived()) << step;
    };

    // The trigger makes SQLite abort each insert into the table, so the save fails inside the
    // database and surfaces as a DatabaseError.
    launcher()->exec(QStringLiteral(
        "CREATE TRIGGER refuse_save BEFORE INSERT ON auth_session "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_THROW(controller.save(storeSession(QStringLiteral("store-b"))), DatabaseError);
    unchanged("save");

    launcher()->exec(QStringLiteral(
        "CREATE TRIGGER refuse_clear BEFORE DELETE ON auth_session "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_THROW(controller.clear(), DatabaseError);
    unchanged("clear");
}

TEST_F(AuthSessionControllerTest, FailedFirstLoadStartsSignedOutAndIsTriedAgain) {
    db->saveAuthSession(storeSession(QStringLiteral("store-a")));
    // Renaming the table makes the read fail while keeping the row, so the same session can be
    // found again later.
    launcher()->exec(QStringLiteral("ALTER TABLE auth_session RENAME TO auth_session_away"));
    armProbe();

    AuthSessionController& controller = sessions();
    // Building the controller does not throw on the failed read. It starts with no session but
    // stays unloaded, which tells this case from a user who is really signed out.
    EXPECT_EQ(controller.state(), std::nullopt);
    EXPECT_FALSE(controller.isLoaded());
    EXPECT_EQ(switches, 0);
    // An explicit call does report the error, and it leaves the controller free to try again.
    EXPECT_THROW(controller.ensureLoaded(), DatabaseError);
    EXPECT_FALSE(controller.isLoaded());

    launcher()->exec(QStringLiteral("ALTER TABLE auth_session_away RENAME TO auth_session"));
    EXPECT_EQ(controller.ensureLoaded(), storeSession(QStringLiteral("store-a")));
    // The probe armed at the start outlived both failed attempts and is dropped only by the load
    // that succeeds.
    EXPECT_EQ(switches, 1);
    EXPECT_FALSE(probeSurvived());
}

}  // namespace
}  // namespace dovrel
