/*
 * Checks who counts as the current user and what that user may do, using a store filled by the
 * fixture. Each test signs in, changes users or roles through their controllers and then reads the
 * derived providers again, which must already reflect the change. The last tests cover the
 * filtered user list and the copying of its filter state.
 */
#include "features/users/application/users_providers.h"
#include "features/users/data/system_user_json.h"
#include "features/users/domain/built_in_roles.h"
#include "features/users/domain/permission_catalog.h"
#include "users_store_fixture.h"

#include <QSignalSpy>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

class CurrentUserProviders : public test::UsersStoreTest {
protected:
    std::optional<QString> currentUsername() {
        const auto& user = container.read(currentSystemUserProvider).state();
        return user ? std::optional(user->username) : std::nullopt;
    }
    // Returns a reference into the provider's state, so read it again after each change and do not
    // keep it.
    const PermissionAccess& access() { return container.read(permissionAccessProvider).state(); }
    UsersController& users() { return container.read(usersProvider); }
};

TEST_F(CurrentUserProviders, SignedInUserIsFoundIgnoringCase) {
    signIn(u"Mansour.POS"_s);
    // The name comes back as the store spells it, not as it was typed at sign-in.
    EXPECT_EQ(currentUsername(), u"mansour.pos"_s);
    EXPECT_EQ(container.read(effectivePermissionsProvider).state(),
              QStringList({u"pos.access"_s, u"customers.access"_s, u"printing.access"_s}));
    EXPECT_TRUE(access().canAccessSection(AppSection::pos));
    EXPECT_FALSE(access().canAccessSection(AppSection::users));
}

TEST_F(CurrentUserProviders, UnlistedSignedInUserWorksAsAdminButMayDoNothing) {
    signIn(u"stranger"_s);
    // Identity and rights are decided apart: the name falls back to admin, but none of admin's
    // permissions come with it.
    EXPECT_EQ(currentUsername(), u"admin"_s);
    EXPECT_TRUE(access().keys().isEmpty());
    for (const QString& key : permissionCatalogKeys()) EXPECT_FALSE(access().can(key));
    // The default section is POS even for someone without rights, so it does not mean that the
    // section may be opened.
    EXPECT_EQ(access().defaultSection(), AppSection::pos);
    EXPECT_FALSE(access().canAccessSection(AppSection::pos));

    // Once the store lists them, they have their role's rights.
    SystemUser listed = users().state()[1];
    listed.id = u"u-9"_s;
    listed.username = u"Stranger"_s;
    users().addUser(listed);
    EXPECT_EQ(currentUsername(), u"Stranger"_s);
    EXPECT_TRUE(access().can(u"pos.access"_s));
}

TEST_F(CurrentUserProviders, WithoutAdminTheFirstUserAndWithoutUsersNone) {
    signIn(u"stranger"_s);
    // Removes the admin, so the fallback moves on to the first user left in the list.
    users().deleteUser(u"user-1"_s);
    EXPECT_EQ(currentUsername(), u"mansour.pos"_s);
    for (const QString& id : {u"user-2"_s, u"user-3"_s, u"user-4"_s}) users().deleteUser(id);
    EXPECT_EQ(currentUsername(), std::nullopt);
    EXPECT_TRUE(access().keys().isEmpty());
}

TEST_F(CurrentUserProviders, PermissionsFollowRolesAndOverridesAndSignalOnlyRealChanges) {
    signIn(u"karada.acc"_s);
    EXPECT_EQ(access().defaultSection(), AppSection::customers);
    // The access was read just above, so the spy counts only the changes that follow.
    QSignalSpy spy(&container.read(permissionAccessProvider), &Controller::changed);

    // Neither another user's status nor this user's own password alters the permissions, so no
    // signal may be sent.
    users().toggleUsers({u"user-2"_s}, false);  // someone else
    users().changePassword(u"user-3"_s, u"another-pass"_s);
    EXPECT_EQ(spy.count(), 0);

    // The override adds POS to the accountant's role, and the default section moves from customers
    // to POS.
    users().setPermissionOverrides(u"user-3"_s, {u"pos.access"_s});
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(access().defaultSection(), AppSection::pos);

    // The index relies on the accountant being fourth in the role list. Replacing the role's keys
    // takes away accounts and opens the audit log, which needs users.access.
    UserRole accountant = container.read(userRolesProvider).state()[3];
    accountant.permissions = {u"users.access"_s};
    container.read(userRolesProvider).updateRole(accountant);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(access().canAccessSection(AppSection::auditLog));
    EXPECT_FALSE(access().canAccessSection(AppSection::accounts));
}

TEST_F(CurrentUserProviders, FollowTheStoreScopeSwitch) {
    // Users are kept per store. Store-a does not list sara, so she starts without rights there.
    signIn(u"sara"_s, u"store-a"_s);
    EXPECT_TRUE(access().keys().isEmpty());

    // Another store lists "sara" as its cashier.
    signIn(u"admin"_s, u"store-b"_s);
    SystemUser sara = users().state()[1];
    sara.username = u"sara"_s;
    users().updateUser(sara);
    // The change made in store-b must not leak: back in store-a the same name still has nothing.
    signIn(u"sara"_s, u"store-a"_s);
    EXPECT_EQ(currentUsername(), u"admin"_s);
    EXPECT_TRUE(access().keys().isEmpty());
    signIn(u"sara"_s, u"store-b"_s);
    EXPECT_EQ(currentUsername(), u"sara"_s);
    EXPECT_EQ(access().defaultSection(), AppSection::pos);
    EXPECT_TRUE(access().can(u"printing.access"_s));
}

TEST_F(CurrentUserProviders, FilteredUsers) {
    signIn();
    auto& filters = container.read(usersFiltersProvider);
    const auto shown = [&] {
        QStringList ids;
        for (const SystemUser& u : container.read(filteredUsersProvider).state()) ids << u.id;
        return ids;
    };
    const auto filterBy = [&](UsersFiltersState::Changes changes) {
        // Starts from an empty filter each time, so no case inherits the settings of the one
        // before.
        filters.set(UsersFiltersState{}.copyWith(changes));
        return shown();
    };
    EXPECT_EQ(shown(), QStringList({u"user-1"_s, u"user-2"_s, u"user-3"_s, u"user-4"_s}));

    // The search is trimmed, ignores case and looks at names, phone and role name. Filters set
    // together must all match: searching "a" among active users leaves out user-4, who is
    // inactive.
    const struct {
        const char* name;
        UsersFiltersState::Changes changes;
        QStringList expected;
    } cases[] = {
        {"role name in other case", {.search = u"  CASHIER "_s}, {u"user-2"_s}},
        {"arabic name", {.search = u"الكرادة"_s}, {u"user-3"_s}},
        {"user name", {.search = u"ZAYOUNA"_s}, {u"user-4"_s}},
        {"phone", {.search = u"0000010"_s}, {u"user-1"_s}},
        {"branch", {.branchId = u"branch-karada"_s}, {u"user-3"_s}},
        {"role", {.roleId = u"owner"_s}, {u"user-1"_s}},
        {"inactive", {.isActive = false}, {u"user-4"_s}},
        {"search and status", {.search = u"a"_s, .isActive = true},
         {u"user-1"_s, u"user-2"_s, u"user-3"_s}},
        {"nothing", {.search = u"no such"_s}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(filterBy(c.changes), c.expected) << c.name;

    // A change of the roles is seen too.
    filters.set(UsersFiltersState{}.copyWith({.search = u"cashier"_s}));
    // Only the role's name changes, yet user-4 now matches "cashier" through it.
    UserRole manager = container.read(userRolesProvider).state()[2];
    manager.name = u"Head Cashier"_s;
    container.read(userRolesProvider).updateRole(manager);
    EXPECT_EQ(shown(), QStringList({u"user-2"_s, u"user-4"_s}));
}

TEST(UsersFiltersState, CopyWithClearsOrKeeps) {
    const UsersFiltersState full{u"x"_s, u"b-1"_s, u"cashier"_s, true};
    EXPECT_EQ(full.copyWith({}), full);
    // A field that is not given keeps its value, and a clear flag empties it.
    EXPECT_EQ(full.copyWith({.branchId = u"b-2"_s, .clearRole = true, .clearStatus = true}),
              (UsersFiltersState{u"x"_s, u"b-2"_s, std::nullopt, std::nullopt}));
    // When a new branch and its clear flag are both given, clearing wins.
    EXPECT_EQ(full.copyWith({.branchId = u"b-2"_s, .clearBranch = true}),
              (UsersFiltersState{u"x"_s, std::nullopt, u"cashier"_s, true}));
}

}  // namespace
}  // namespace dovrel
