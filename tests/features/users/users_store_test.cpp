/*
 * Checks how the user and role controllers load, change and persist their lists, and which offline
 * event a change leaves behind. The lists are loaded on first read, so a test with its own
 * starting data stores it after signing in and before touching users() or roles(). After a change
 * the tests compare the published state, the stored JSON and the queued events. Refreshing the
 * tenant-scoped providers forces a reload, which shows that the stored form is enough to rebuild
 * the state.
 */
#include "core/config/build_settings.h"
#include "features/users/application/users_providers.h"
#include "features/users/data/system_user_json.h"
#include "features/users/domain/built_in_roles.h"
#include "features/users/domain/built_in_users.h"
#include "shared/data/user_password_codec.h"
#include "users_store_fixture.h"

#include <QSet>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// The password is derived from the id, so u-7 gets pw-u-7, the text that later tests search for or
// expect back.
SystemUser newUser(const QString& id, const QString& username) {
    SystemUser u;
    u.id = id;
    u.name = u"مستخدم "_s + id;
    u.username = username;
    u.roleId = u"manager"_s;
    u.salaryMonthly = 750000;
    u.workingDays = 25;
    u.password = u"pw-"_s + id;
    return u;
}

// Keeps the list order, so comparing the result also checks the order of the users.
QStringList idsOf(const QList<SystemUser>& users) {
    QStringList ids;
    for (const SystemUser& u : users) ids << u.id;
    return ids;
}

class UsersStore : public test::UsersStoreTest {
protected:
    UsersController& users() { return container.read(usersProvider); }
    UserRolesController& roles() { return container.read(userRolesProvider); }
    // Decodes the stored list with the same JSON reader that the tests' data is written for, and
    // skips elements it rejects. The result can be compared directly with a published state, plain
    // passwords included.
    QList<SystemUser> storedUsers() {
        QList<SystemUser> list;
        for (const Json& element : stored("users_records")) {
            if (auto u = systemUserFromJson(element)) list << *u;
        }
        return list;
    }
};

TEST_F(UsersStore, NewStoreIsGivenTheBuiltInUsersAndRoles) {
    signIn();
    // Reading the state comes first because loading is what writes the built-in lists; the stored
    // copies are checked only afterwards.
    EXPECT_EQ(users().state(), builtInSystemUsers());
    EXPECT_EQ(roles().state(), builtInUserRoles());
    EXPECT_EQ(storedUsers(), builtInSystemUsers());
    ASSERT_EQ(stored("user_roles_records").size(), 6u);
    // The cashier role is the sixth built-in one; the duplicate test relies on the same index for
    // its permissions.
    EXPECT_EQ(stored("user_roles_records")[5]["id"], "cashier");
    EXPECT_TRUE(events().isEmpty());
}

TEST_F(UsersStore, StoredListsAreRestoredAndAnEmptyListStaysEmpty) {
    signIn();
    const SystemUser omar = newUser(u"u-7"_s, u"omar"_s);
    store("users_records", Json::array({systemUserToJson(omar)}));
    // An empty array differs from a missing key: a missing key brings in the built-in roles, while
    // an empty array is a valid list and must not be refilled.
    store("user_roles_records", Json::array());
    EXPECT_EQ(users().state(), QList<SystemUser>{omar});
    EXPECT_TRUE(roles().state().isEmpty());
    EXPECT_TRUE(stored("user_roles_records").empty());
}

TEST_F(UsersStore, PasswordsAreNeverStoredInTheClear) {
    signIn();
    users().addUser(newUser(u"u-7"_s, u"omar"_s));
    users().changePassword(u"user-2"_s, u"new-pass-2"_s);

    const std::string document = stored("users_records").dump();
    // Searches the whole serialized list rather than the password fields, so a password that ends
    // up under another key is caught too.
    for (const std::string& secret : {std::string("pw-u-7"), std::string("new-pass-2"),
                                      BuildSettings::defaultUserPassword().toStdString()}) {
        EXPECT_EQ(document.find(secret), std::string::npos) << secret;
    }
    for (const Json& element : stored("users_records")) {
        EXPECT_TRUE(isProtectedUserPassword(QString::fromStdString(element["password"])));
    }
    // Events carry their own copy of the change, so protecting the stored list alone would not be
    // enough.
    for (const Json& event : events()) {
        EXPECT_EQ(event.dump().find("pw-u-7"), std::string::npos);
        EXPECT_EQ(event.dump().find("new-pass-2"), std::string::npos);
    }
    // Makes the next read load from the database. The four built-in users come first, so user-2 is
    // at index 1 and the added u-7 at index 4, and both must come back with their plain passwords.
    container.refreshTenantScopedProviders();
    EXPECT_EQ(users().state()[1].password, u"new-pass-2"_s);
    EXPECT_EQ(users().state()[4].password, u"pw-u-7"_s);
}

TEST_F(UsersStore, PlainPasswordsOfOlderVersionsAreReadAndProtected) {
    signIn();
    // Holds only three fields, so this also shows that a user with the other fields absent still
    // loads.
    Json legacy = Json::parse(R"({"id":"u-1","username":"old","password":"legacy-77"})");
    store("users_records", Json::array({legacy}));
    ASSERT_EQ(users().state().size(), 1);
    EXPECT_EQ(users().state()[0].password, u"legacy-77"_s);
    // Nothing was changed here; loading the list alone has to replace the plain password in the
    // database.
    const Json rewritten = stored("users_records")[0];
    EXPECT_FALSE(holdsClearPassword(rewritten));
    // When decoding fails, value_or gives a null value whose password is null too, so the check
    // fails instead of throwing.
    EXPECT_EQ(storedUserWithPlainPassword(rewritten).value_or(Json())["password"], "legacy-77");
}

TEST_F(UsersStore, UnreadableElementsAreKeptAndTheRestIsRestored) {
    signIn();
    // Here is_active is present with the wrong type, which makes the element unreadable, unlike a
    // field that is simply absent.
    const Json broken = Json::parse(R"({"id":"u-x","is_active":"yes"})");
    store("users_records",
          Json::array({systemUserToJson(newUser(u"u-7"_s, u"omar"_s)), broken, "garbage"}));
    EXPECT_EQ(idsOf(users().state()), QStringList({u"u-7"_s}));

    // Adding a user rewrites the whole list. The readable users are written first, u-7 and u-8,
    // followed by the unreadable elements unchanged and in their old order, which makes four.
    users().addUser(newUser(u"u-8"_s, u"huda"_s));
    const Json after = stored("users_records");
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0]["id"], "u-7");
    EXPECT_EQ(after[1]["id"], "u-8");
    EXPECT_EQ(after[2], broken);
    EXPECT_EQ(after[3], "garbage");
}

TEST_F(UsersStore, ADocumentThatCannotBeReadIsNeverOverwritten) {
    signIn();
    // The whole value is an object instead of an array, so there are no single elements to keep.
    // The controller falls back to the built-in users but must refuse to write over the value.
    store("users_records", Json::object({{"u-1", "not a list"}}));
    EXPECT_EQ(users().state(), builtInSystemUsers());
    EXPECT_THROW(users().addUser(newUser(u"u-7"_s, u"omar"_s)), std::exception);
    EXPECT_EQ(users().state().size(), 5);  // published, as every change is
    EXPECT_EQ(stored("users_records"), Json::object({{"u-1", "not a list"}}));
    // A change whose write fails leaves no event, so nothing is queued that the stored list does
    // not contain.
    EXPECT_TRUE(events().isEmpty());
}

// There is no signIn() here on purpose. The change succeeds without throwing, giving four built-in
// users plus one, yet leaves neither settings nor an event.
TEST_F(UsersStore, WithoutAStoreTheBuiltInListsLiveInMemoryOnly) {
    users().addUser(newUser(u"u-7"_s, u"omar"_s));
    EXPECT_EQ(users().state().size(), 5);
    EXPECT_TRUE(db->loadPosSettings().empty());
    EXPECT_TRUE(events().isEmpty());
}

// One row of the table below: a change to run, the type of the event it must record and, where it
// is fixed, the exact payload. The name shows up in failure messages.
struct ChangeCase {
    const char* name;
    std::function<void(UsersController&, UserRolesController&)> change;
    QString type;
    Json payload;  // null: only checked to be present
};

// The cases run in order on the same store and build on each other, so the checks after the loop
// describe the sum of all changes. Inserting or reordering a case can shift the indexes and counts
// used there.
TEST_F(UsersStore, EveryChangeIsWrittenAndRecordsItsEvent) {
    // The number in an event id is in microseconds, taken from the test clock.
    const QString stamp = QString::number(microsSinceEpoch(env.clock().now()));
    const std::vector<ChangeCase> cases = {
        {"add", [](auto& u, auto&) { u.addUser(newUser(u"u-7"_s, u"omar"_s)); },
         u"system_user_added"_s, Json()},
        {"update",
         [](auto& u, auto&) {
             SystemUser changed = u.state()[0];
             changed.name = u"المدير"_s;
             u.updateUser(changed);
         },
         u"system_user_updated"_s, Json()},
        {"delete", [](auto& u, auto&) { u.deleteUser(u"user-3"_s); }, u"system_user_deleted"_s,
         Json::parse(R"({"id":"user-3","username":"karada.acc"})")},
        {"toggle", [](auto& u, auto&) { u.toggleUsers({u"user-1"_s, u"user-2"_s}, false); },
         u"system_users_toggled"_s,
         Json::parse(R"({"user_ids":["user-1","user-2"],"is_active":false})")},
        {"password", [](auto& u, auto&) { u.changePassword(u"user-2"_s, u"abcdef"_s); },
         u"system_user_password_changed"_s, Json::parse(R"({"user_id":"user-2"})")},
        {"role", [](auto& u, auto&) { u.changeRoleForUsers({u"user-4"_s}, u"cashier"_s); },
         u"system_users_role_changed"_s,
         Json::parse(R"({"user_ids":["user-4"],"role_id":"cashier"})")},
        {"overrides",
         [](auto& u, auto&) { u.setPermissionOverrides(u"user-2"_s, {u"reports.access"_s}); },
         u"system_user_permissions_changed"_s,
         Json::parse(R"({"user_id":"user-2","permissions":["reports.access"]})")},
        {"add role",
         [](auto&, auto& r) { r.addRole({u"r-1"_s, u"Driver"_s, QString(), {}, false}); },
         u"user_role_added"_s, Json::parse(R"({"id":"r-1","name":"Driver","description":"",)"
                                           R"("permissions":[],"is_system":false})")},
        {"update role",
         [](auto&, auto& r) {
             UserRole role = r.state()[2];
             role.permissions.append(u"reports.access"_s);
             r.updateRole(role);
         },
         u"user_role_updated"_s, Json()},
        {"delete role", [](auto&, auto& r) { r.deleteRole(u"accountant"_s); },
         u"user_role_deleted"_s, Json::parse(R"({"id":"accountant","name":"Accountant"})")},
        {"duplicate role", [](auto&, auto& r) { r.duplicateRole(u"cashier"_s); },
         u"user_role_duplicated"_s, Json()},
    };
    signIn();
    QSet<QString> ids;
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first round this is null, because the users are not loaded until the change runs.
        // That round loads the roles as well, so later role cases compare against a real list.
        const Json usersBefore = stored("users_records");
        const Json rolesBefore = stored("user_roles_records");
        const qsizetype eventsBefore = events().size();
        c.change(users(), roles());

        const QList<Json> all = events();
        ASSERT_EQ(all.size(), eventsBefore + 1);
        // Looks the event up by type and unseen id instead of taking the last one, so the test
        // does not depend on the order in which events are returned.
        const auto recorded =
            std::find_if(all.begin(), all.end(), [&](const Json& e) {
                return QString::fromStdString(e["type"]) == c.type &&
                       !ids.contains(QString::fromStdString(e["id"]));
            });
        ASSERT_NE(recorded, all.end());
        const QString id = QString::fromStdString((*recorded)["id"]);
        EXPECT_TRUE(id.startsWith(c.type + u'-')) << id.toStdString();
        // A lower bound rather than equality, since ids must stay distinct even when the clock
        // gives the same time. A suffix that is not a number converts to 0 and fails here.
        EXPECT_GE(id.mid(c.type.size() + 1).toLongLong(), stamp.toLongLong());
        ids.insert(id);
        if (!c.payload.is_null()) {
            EXPECT_EQ((*recorded)["payload"], c.payload);
        }

        // Role events start with user_role_. The type system_users_role_changed does not, and
        // rightly so: it changes the users' list.
        const bool roleChange = c.type.startsWith(u"user_role_"_s);
        EXPECT_NE(stored(roleChange ? "user_roles_records" : "users_records"),
                  roleChange ? rolesBefore : usersBefore);
    }
    // The written lists are the published ones.
    container.refreshTenantScopedProviders();
    EXPECT_EQ(users().state()[0].name, u"المدير"_s);
    // Four built-in users plus u-7, minus the deleted user-3.
    EXPECT_EQ(idsOf(users().state()),
              QStringList({u"user-1"_s, u"user-2"_s, u"user-4"_s, u"u-7"_s}));
    EXPECT_FALSE(users().state()[1].isActive);
    EXPECT_EQ(users().state()[1].password, u"abcdef"_s);
    EXPECT_EQ(users().state()[1].permissionOverrides, QStringList{u"reports.access"_s});
    EXPECT_EQ(users().state()[2].roleId, u"cashier"_s);
    // Six built-in roles, plus Driver, minus accountant, plus the copy of cashier.
    EXPECT_EQ(roles().state().size(), 7);
}

TEST_F(UsersStore, EventPayloadsOfAddedUsersCarryTheProtectedForm) {
    signIn();
    users().addUser(newUser(u"u-7"_s, u"omar"_s));
    const Json payload = events().first()["payload"];
    EXPECT_EQ(payload["username"], "omar");
    EXPECT_TRUE(isProtectedUserPassword(QString::fromStdString(payload["password"])));
    // The payload's password must also be recoverable, not merely unreadable.
    EXPECT_EQ(storedUserWithPlainPassword(payload).value_or(Json())["password"], "pw-u-7");
}

TEST_F(UsersStore, ChangesOfUnknownIds) {
    signIn();
    users().deleteUser(u"nobody"_s);
    roles().deleteRole(u"nobody"_s);
    EXPECT_TRUE(events().isEmpty());
    EXPECT_EQ(users().state(), builtInSystemUsers());
    EXPECT_EQ(roles().state(), builtInUserRoles());

    // Serves as a marker: the controller still holds the six built-in roles in memory, so any
    // write would replace this empty array with them.
    store("user_roles_records", Json::array());
    roles().duplicateRole(u"nobody"_s);
    EXPECT_TRUE(stored("user_roles_records").empty());  // nothing written
    EXPECT_TRUE(events().isEmpty());
}

TEST_F(UsersStore, DuplicatesAreDeletableCopiesWithFreshIds) {
    signIn();
    roles().duplicateRole(u"cashier"_s);
    // Both copies would get the same id if it came from the clock alone, so the second one has to
    // differ.
    roles().duplicateRole(u"cashier"_s);  // same millisecond
    const QList<UserRole> list = roles().state();
    ASSERT_EQ(list.size(), 8);
    // The copies are appended after the six built-in roles, at indexes 6 and 7.
    const UserRole& first = list[6];
    const QString millis = QString::number(millisSinceEpoch(env.clock().now()));
    EXPECT_EQ(first.id, u"role-"_s + millis);
    EXPECT_NE(list[7].id, first.id);
    EXPECT_EQ(first.name, u"Cashier نسخة"_s);
    EXPECT_EQ(first.permissions, builtInUserRoles()[5].permissions);
    EXPECT_FALSE(first.isSystem);
}

TEST_F(UsersStore, OfflineEventIdsNeverRepeat) {
    signIn();
    for (int i = 0; i < 5; ++i) users().toggleUsers({u"user-1"_s}, i % 2 == 0);
    QSet<QString> ids;
    for (const Json& event : events()) ids.insert(QString::fromStdString(event["id"]));
    // The set drops duplicates, so two events sharing an id would leave fewer than five.
    EXPECT_EQ(ids.size(), 5);
}

// A zero salary, zero working days or the default password from the server counts as not set, and
// the local value stays. Other values from the server win.
TEST_F(UsersStore, MergeOfServerUsers) {
    signIn();
    SystemUser fromServer = builtInSystemUsers()[1];  // user-2 as the server sends it
    fromServer.name = u"كاشير"_s;
    fromServer.salaryMonthly = 0;
    fromServer.workingDays = 0;
    fromServer.password = BuildSettings::defaultUserPassword();
    users().changePassword(u"user-2"_s, u"local-pass"_s);
    // The password change queued an event, and a pending user event would make replaceAll refuse
    // the list, so it is removed first.
    db->deleteOfflineEvents({QString::fromStdString(events().first()["id"])});

    SystemUser changed = builtInSystemUsers()[0];
    changed.salaryMonthly = 2000000;
    changed.workingDays = 20;
    changed.password = u"server-pass"_s;
    // Has no local counterpart, so there is nothing to fall back on and the default password is
    // kept.
    const SystemUser brandNew = [] {
        SystemUser u = newUser(u"u-9"_s, u"new"_s);
        u.password = BuildSettings::defaultUserPassword();
        return u;
    }();

    ASSERT_TRUE(users().replaceAll({fromServer, changed, brandNew}));
    const QList<SystemUser> merged = users().state();
    // The result follows the server's order and drops user-3 and user-4, which the server did not
    // send.
    ASSERT_EQ(idsOf(merged), QStringList({u"user-2"_s, u"user-1"_s, u"u-9"_s}));
    EXPECT_EQ(merged[0].name, u"كاشير"_s);
    // The server sent 0 for both fields, so user-2 keeps 650000 and 26.
    EXPECT_EQ(merged[0].salaryMonthly, 650000);
    EXPECT_EQ(merged[0].workingDays, 26);
    EXPECT_EQ(merged[0].password, u"local-pass"_s);
    EXPECT_EQ(merged[1].salaryMonthly, 2000000);
    EXPECT_EQ(merged[1].workingDays, 20);
    EXPECT_EQ(merged[1].password, u"server-pass"_s);
    EXPECT_EQ(merged[2].password, BuildSettings::defaultUserPassword());
    EXPECT_EQ(storedUsers(), merged);
    // Taking over a server list is not a local change and must not queue an event to be pushed
    // back.
    EXPECT_TRUE(events().isEmpty());

    // Roles are replaced outright; the built-in ones are not added back.
    ASSERT_TRUE(roles().replaceAll({{u"r-1"_s, u"Server"_s, QString(), {}, false}}));
    EXPECT_EQ(roles().state().size(), 1);
    EXPECT_EQ(stored("user_roles_records").size(), 1u);
}

TEST_F(UsersStore, ServerListsWaitWhileLocalChangesAreNotPushed) {
    signIn();
    users().toggleUsers({u"user-2"_s}, false);
    roles().deleteRole(u"manager"_s);
    const Json usersBefore = stored("users_records");
    const Json rolesBefore = stored("user_roles_records");

    // A refused list returns false and changes neither the state nor the database: still four
    // users, and five roles after the local deletion.
    EXPECT_FALSE(users().replaceAll({newUser(u"u-9"_s, u"new"_s)}));
    EXPECT_FALSE(roles().replaceAll({}));
    EXPECT_EQ(users().state().size(), 4);
    EXPECT_EQ(roles().state().size(), 5);
    EXPECT_EQ(stored("users_records"), usersBefore);
    EXPECT_EQ(stored("user_roles_records"), rolesBefore);

    // A pending role change does not hold back the users, and the other way round.
    QStringList userEvents;
    for (const Json& e : events()) {
        // The user events recorded in these tests start with system_ and the role events with
        // user_role_, so this picks just the pending toggle.
        if (QString::fromStdString(e["type"]).startsWith(u"system_"_s)) {
            userEvents << QString::fromStdString(e["id"]);
        }
    }
    db->deleteOfflineEvents(userEvents);
    EXPECT_TRUE(users().replaceAll({newUser(u"u-9"_s, u"new"_s)}));
    // The role deletion is still queued, so the roles keep refusing the server's list.
    EXPECT_FALSE(roles().replaceAll({}));
}

}  // namespace
}  // namespace dovrel
