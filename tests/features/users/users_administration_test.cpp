/*
 * Runs UsersAdministration against a test store with a signed-in user and checks what a change
 * leaves behind. A change has to reach three places together: the stored list, the queue of
 * offline events and the list held by the provider. The tests make a change fail or be refused,
 * then look at these places to see that they still hold the old state. StoreTest supplies the
 * container, the database and the sign-in.
 */
#include "core/database/sqlite_database.h"
#include "features/users/application/users_providers.h"
#include "features/users/application/users_administration.h"
#include "features/users/domain/user_admin_rules.h"
#include "support/store_test.h"

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

class UsersAdministrationTest : public StoreTest {
protected:
    void SetUp() override { signIn(); }

    // A new object is made for each call. The state lives in the container, so one call still sees
    // what an earlier one changed.
    UsersAdministration admin() { return UsersAdministration(*container); }
    const QList<SystemUser>& users() { return container->read(usersProvider).state(); }
    // The trigger aborts inserts into offline_events and nothing else, so the list itself could
    // still be written. That is the half-done change the test below is about.
    void failEvents() {
        execInStore(u"CREATE TRIGGER refuse_events BEFORE INSERT ON offline_events "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"_s);
    }
};

TEST_F(UsersAdministrationTest, AListIsNeverStoredWithoutItsEvent) {
    ASSERT_EQ(users().size(), 4);  // built, which stores the built-in users
    // The list is kept as JSON before the trigger is set, so the later comparison covers the whole
    // stored content and not just the flag that was to change.
    const Json before = stored("users_records");
    ASSERT_TRUE(before.is_array());
    failEvents();
    const AdminOutcome outcome = admin().toggleUsers({u"user-2"_s}, false);
    EXPECT_EQ(outcome.refusal, UserAdminMessages::notStored);
    // Without the event the next push would not send the list: neither is stored.
    EXPECT_EQ(stored("users_records"), before);
    // The list in memory must not run ahead of the store either.
    EXPECT_TRUE(users()[1].isActive);
    EXPECT_TRUE(db->loadOfflineEvents().isEmpty());

    const AdminOutcome role = admin().duplicateRole(u"cashier"_s);
    EXPECT_EQ(role.refusal, UserAdminMessages::notStored);
    // Six is the number of built-in roles; a copy that stayed in memory would make it seven.
    EXPECT_EQ(container->read(userRolesProvider).state().size(), 6);
}

TEST_F(UsersAdministrationTest, RefusalsChangeNothing) {
    const struct {
        const char* name;
        // Each case is a function, so a change runs inside the loop, on an object made for it.
        std::function<AdminOutcome(UsersAdministration&)> change;
        QString message;
    } cases[] = {
        {"deleting oneself", [](auto& a) { return a.deleteUser(u"user-1"_s); },
         UserAdminMessages::cannotDeleteSelf},
        {"suspending oneself among others",
         [](auto& a) { return a.toggleUsers({u"user-2"_s, u"user-1"_s}, false); },
         UserAdminMessages::cannotDeactivateSelf},
        {"suspending oneself in the editor",
         [this](auto& a) {
             // Goes through updateUser() with a whole record, so the rule has to hold there as
             // well as in toggleUsers().
             SystemUser me = users()[0];
             me.isActive = false;
             return a.updateUser(me);
         },
         UserAdminMessages::cannotDeactivateSelf},
        {"moving the last manager to another role",
         [](auto& a) { return a.changeRoleForUsers({u"user-1"_s}, u"manager"_s); },
         UserAdminMessages::lastUserManager},
        {"deleting a built-in role", [](auto& a) { return a.deleteRole(u"cashier"_s); },
         UserAdminMessages::systemRole},
    };
    for (const auto& c : cases) {
        UsersAdministration a = admin();
        EXPECT_EQ(c.change(a).refusal, c.message) << c.name;
    }
    // One look after the loop is enough, because the cases share one store and a change let
    // through by one of them would still be there.
    EXPECT_EQ(users()[0].roleId, u"owner"_s);
    EXPECT_TRUE(users()[0].isActive);
    EXPECT_TRUE(users()[1].isActive);
    EXPECT_TRUE(db->loadOfflineEvents().isEmpty());
}

TEST_F(UsersAdministrationTest, NewIdsTakeTheNextFreeMillisecond) {
    const QString first = admin().newUserId();
    SystemUser u;
    u.id = first;
    u.username = u"x"_s;
    // The first id has to be taken by a stored user before the second is asked for, since it is
    // the taken id that makes the next one move on.
    ASSERT_TRUE(admin().addUser(u).done());
    const QString second = admin().newUserId();
    EXPECT_NE(second, first);
    // mid(5) drops the five characters of "user-" and leaves the milliseconds, which must differ
    // by exactly 1.
    EXPECT_EQ(second.mid(5).toLongLong(), first.mid(5).toLongLong() + 1);
}

}  // namespace
}  // namespace dovrel::test
