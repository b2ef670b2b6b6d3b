/*
 * Checks the rules for users, roles and permissions as plain functions: lists and forms go in, and
 * a figure, a refusal text or a new record comes out, with no store or window in between. The data
 * starts from builtInSystemUsers() and builtInUserRoles(), and a test that needs another state
 * alters its own copy of them. A refusal is an optional text, where std::nullopt means the change
 * may go ahead. Forms are followed both ways, from a stored record into the editor's text fields
 * and back into a record.
 */
#include "features/users/domain/built_in_roles.h"
#include "features/users/domain/built_in_users.h"
#include "features/users/domain/permission_catalog.h"
#include "features/users/domain/permission_modules.h"
#include "features/users/domain/user_admin_rules.h"
#include "features/users/domain/user_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// The list is taken by value, so the caller's fixture stays as the "before" side while the
// returned copy is the "after" side. An id that no user has gives back an equal list.
QList<SystemUser> withChange(QList<SystemUser> users, const QString& id,
                             const SystemUser::Changes& change) {
    for (SystemUser& u : users) {
        if (u.id == id) u = u.copyWith(change);
    }
    return users;
}

// The salary sum has to include the suspended user: a total over active users alone would fall
// short of 4,150,000.
TEST(UserAdminRules, FiguresOfTheBuiltInUsers) {
    const UsersSummary summary = summarizeUsers(builtInSystemUsers());
    EXPECT_EQ(summary.total, 4);
    EXPECT_EQ(summary.active, 3);
    EXPECT_EQ(summary.suspended, 1);
    // The suspended user's salary counts too.
    EXPECT_EQ(groupedWholeNumber(summary.salaries), u"4,150,000"_s);

    // QHash::value() gives 0 for a key that is not there, so the "main_admin" check passes whether
    // the count leaves out a role without holders or stores a zero for it.
    const QHash<QString, int> holders = userCountsByRole(builtInSystemUsers());
    EXPECT_EQ(holders.value(u"owner"_s), 1);
    EXPECT_EQ(holders.value(u"manager"_s), 1);  // held by the suspended user
    EXPECT_EQ(holders.value(u"main_admin"_s), 0);
}

// Rounding comes before grouping: 999.49 becomes 999 and gets no comma, while -2500.5 becomes
// -2501 and then "-2,501". The halves used here are exact in binary, so they are real ties and
// show the direction of rounding. NaN, which has no digits to group, is shown as "0".
TEST(UserAdminRules, WholeNumbersAreGroupedInThousands) {
    const struct {
        double value;
        QString text;
    } cases[] = {
        {0, u"0"_s},
        {999.49, u"999"_s},
        {1000, u"1,000"_s},
        {1234567.5, u"1,234,568"_s},  // half away from zero
        {-2500.5, u"-2,501"_s},
        {std::numeric_limits<double>::quiet_NaN(), u"0"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(groupedWholeNumber(c.value), c.text) << c.value;
}

// Two conditions must hold together: the user is active, and "users.access" comes from their role
// or from their own overrides.
TEST(UserAdminRules, OnlyActiveUsersWhoHoldUsersAccessCanManageUsers) {
    const QList<UserRole> roles = builtInUserRoles();
    const QList<SystemUser> users = builtInSystemUsers();
    EXPECT_EQ(countUserManagers(users, roles), 1);  // the owner alone

    // One copy is changed step by step, so each check builds on the one before: no key, then the
    // key through an override, then the same key on a suspended account.
    SystemUser cashier = users[1];
    EXPECT_FALSE(canManageUsers(cashier, roles));
    cashier.permissionOverrides = {u"users.access"_s};
    EXPECT_TRUE(canManageUsers(cashier, roles));
    cashier.isActive = false;
    EXPECT_FALSE(canManageUsers(cashier, roles));
}

// lockoutRefusal() compares two states instead of looking at the result alone. It refuses when
// there was at least one user manager before and none is left after, so a store that already had
// none can still be changed.
TEST(UserAdminRules, AChangeMayNotRemoveTheLastUserWhoCanManageUsers) {
    const QList<UserRole> roles = builtInUserRoles();
    const QList<SystemUser> users = builtInSystemUsers();
    // Here the users stay the same and the role loses the key. Entry 0 is the owner role, the one
    // held by the only manager.
    QList<UserRole> ownerWithoutUsers = roles;
    ownerWithoutUsers[0].permissions.removeAll(u"users.access"_s);
    // The third user gets a role that carries "users.access", which makes two managers together
    // with the owner. Suspending the owner then takes the count from 2 to 1, and that is allowed.
    QList<SystemUser> twoManagers = users;
    twoManagers[2].roleId = u"main_admin"_s;

    // The users in "before" are judged by the unchanged roles and those in "after" by rolesAfter.
    // That is how the users.access case can pass the same user list twice and still go from 1
    // manager to 0.
    const struct {
        const char* name;
        QList<SystemUser> before;
        QList<SystemUser> after;
        QList<UserRole> rolesAfter;
        bool refused;
    } cases[] = {
        {"suspending the only manager", users,
         withChange(users, u"user-1"_s, {.isActive = false}), roles, true},
        {"moving the only manager to another role", users,
         withChange(users, u"user-1"_s, {.roleId = u"cashier"_s}), roles, true},
        {"deleting the only manager", users, QList<SystemUser>(users.mid(1)), roles, true},
        {"taking users.access from the managers' role", users, users, ownerWithoutUsers, true},
        {"suspending one of two managers", twoManagers,
         withChange(twoManagers, u"user-1"_s, {.isActive = false}), roles, false},
        {"suspending a cashier", users, withChange(users, u"user-2"_s, {.isActive = false}),
         roles, false},
        // A store that has no manager already is not made worse by the change.
        {"a store without managers", QList<SystemUser>(users.mid(1)),
         withChange(QList<SystemUser>(users.mid(1)), u"user-2"_s, {.isActive = false}), roles,
         false},
    };
    for (const auto& c : cases) {
        const auto refusal = lockoutRefusal(c.before, roles, c.after, c.rolesAfter);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.name;
        // The text is compared only when there is one, since reading an empty optional is
        // undefined. A missing refusal has already been reported by the check above.
        if (refusal) {
            EXPECT_EQ(*refusal, UserAdminMessages::lastUserManager) << c.name;
        }
    }
}

// The refusals for deleting and suspending take the signed-in user's id and the delete permission
// as arguments, so each rule can be tried without a session.
TEST(UserAdminRules, DeletingAndSuspendingRefusals) {
    const std::optional<QString> me = u"user-1"_s;
    EXPECT_EQ(userDeleteRefusal(u"user-2"_s, me, false), UserAdminMessages::missingDeletePermission);
    EXPECT_EQ(userDeleteRefusal(u"user-1"_s, me, true), UserAdminMessages::cannotDeleteSelf);
    EXPECT_EQ(userDeleteRefusal(u"user-2"_s, me, true), std::nullopt);
    // One's own id anywhere in the list refuses the whole batch, here as the second of two. With
    // no signed-in user there is no "self" to protect, so the same id passes.
    EXPECT_EQ(userDeactivateRefusal({u"user-3"_s, u"user-1"_s}, me),
              UserAdminMessages::cannotDeactivateSelf);
    EXPECT_EQ(userDeactivateRefusal({u"user-3"_s}, me), std::nullopt);
    EXPECT_EQ(userDeactivateRefusal({u"user-1"_s}, std::nullopt), std::nullopt);

    const QList<UserRole> roles = builtInUserRoles();
    // A built-in role with its system flag cleared serves as a custom role, so nothing but the
    // flag sets it apart from a built-in one.
    UserRole custom = roles.last();
    custom.isSystem = false;
    // Each of the three refusals breaks one condition and keeps the other two in order: system
    // flag, number of holders, delete permission. The last call meets all three and passes.
    EXPECT_EQ(roleDeleteRefusal(roles.first(), 0, true), u"لا يمكن حذف فئة نظام أساسية."_s);
    EXPECT_EQ(roleDeleteRefusal(custom, 1, true), u"لا يمكن حذف فئة مرتبطة بمستخدمين حاليًا."_s);
    EXPECT_EQ(roleDeleteRefusal(custom, 0, false), UserAdminMessages::missingDeletePermission);
    EXPECT_EQ(roleDeleteRefusal(custom, 0, true), std::nullopt);
}

// Every case starts from a form that passes and changes one or two fields, so an error can be
// traced to that change.
TEST(UserForm, ChecksOfTheEditor) {
    const QList<SystemUser> users = builtInSystemUsers();
    // The blanks around the name are deliberate: the complete form has to pass with them.
    UserForm ok;
    ok.name = u" عمر "_s;
    ok.username = u"omar"_s;
    ok.password = u"123456"_s;
    ok.confirmation = u"123456"_s;
    // The lambda copies "ok" at the time it is called, so "ok" must be filled in before the table
    // below is built, and no case can disturb another.
    const auto with = [&](auto change) {
        UserForm f = ok;
        change(f);
        return f;
    };
    // The length is counted after trimming, but the confirmation is compared as typed. " 12345 "
    // has 7 characters and is refused as 5, " 123456 " passes, and "123456 " against "123456" does
    // not match although both trim to the same text. editedId leaves the edited user out of the
    // search for a taken user name, and without addMode the password pair is not looked at.
    const struct {
        const char* name;
        UserForm form;
        bool addMode;
        std::optional<QString> editedId;
        UserFormErrors expected;
    } cases[] = {
        {"a complete new user", ok, true, std::nullopt, {}},
        {"blank name and user name",
         with([](UserForm& f) { f.name = u"  "_s; f.username = QString(); }), true, std::nullopt,
         {u"الاسم مطلوب"_s, u"اسم المستخدم مطلوب"_s, {}, {}}},
        {"a user name another user has, in other letter case",
         with([](UserForm& f) { f.username = u" Admin "_s; }), true, std::nullopt,
         {{}, u"اسم المستخدم مستخدم لمستخدم آخر"_s, {}, {}}},
        {"the edited user keeps their own user name",
         with([](UserForm& f) { f.username = u"admin"_s; }), false, u"user-1"_s, {}},
        {"five characters once trimmed",
         with([](UserForm& f) { f.password = u" 12345 "_s; f.confirmation = u" 12345 "_s; }),
         true, std::nullopt, {{}, {}, u"الحد الأدنى 6 أحرف"_s, {}}},
        {"six characters with blanks around them",
         with([](UserForm& f) { f.password = u" 123456 "_s; f.confirmation = u" 123456 "_s; }),
         true, std::nullopt, {}},
        {"a confirmation without the trailing blank",
         with([](UserForm& f) { f.password = u"123456 "_s; }), true, std::nullopt,
         {{}, {}, {}, u"كلمتا المرور غير متطابقتين"_s}},
        {"editing has no password fields",
         with([](UserForm& f) { f.password.clear(); f.confirmation = u"x"_s; }), false,
         u"user-9"_s, {}},
    };
    for (const auto& c : cases) {
        const UserFormErrors e = checkUserForm(c.form, c.addMode, users, c.editedId);
        // The errors are compared field by field, so a failure shows which field got an unexpected
        // message and a message under the wrong field is caught too.
        EXPECT_EQ(e.name, c.expected.name) << c.name;
        EXPECT_EQ(e.username, c.expected.username) << c.name;
        EXPECT_EQ(e.password, c.expected.password) << c.name;
        EXPECT_EQ(e.confirmation, c.expected.confirmation) << c.name;
    }
}

// Follows a form in both directions: userFormFor() fills the editor's texts, and userFromForm()
// turns them back into a record, based on the stored user if there is one.
TEST(UserForm, ANewUserAndAnEditedOne) {
    // Without a stored user the form takes the given role and branch, and starts with salary 0, 26
    // working days and an active account.
    UserForm form = userFormFor(std::nullopt, u"owner"_s, u"branch-main"_s);
    EXPECT_EQ(form.salary, u"0"_s);
    EXPECT_EQ(form.workingDays, u"26"_s);
    EXPECT_TRUE(form.isActive);
    form.name = u" سعاد "_s;
    form.username = u" suad "_s;
    form.salary = u"abc"_s;
    form.workingDays = QString();
    form.phone = u"  "_s;
    form.password = u" 654321 "_s;
    // With no stored user the id comes from the last argument. Names and password are trimmed, a
    // salary that is no number and empty working days become 0, and a blank phone becomes no phone
    // at all.
    const SystemUser added = userFromForm(form, std::nullopt, u"user-77"_s);
    EXPECT_EQ(added.id, u"user-77"_s);
    EXPECT_EQ(added.name, u"سعاد"_s);
    EXPECT_EQ(added.username, u"suad"_s);
    EXPECT_EQ(added.roleId, u"owner"_s);
    EXPECT_EQ(added.salaryMonthly, 0);
    EXPECT_EQ(added.workingDays, 0);
    EXPECT_EQ(added.phone, std::nullopt);
    // Arabic keyboards type Arabic-Indic digits.
    form.salary = u"٧٥٠٠٠٠٫٥"_s;
    form.workingDays = u"٢٤"_s;
    // userFromForm() keeps the half. Rounding to a whole number takes place on the other way, when
    // userFormFor() writes a stored salary into the editor.
    EXPECT_EQ(userFromForm(form, std::nullopt, u"user-78"_s).salaryMonthly, 750000.5);
    EXPECT_EQ(userFromForm(form, std::nullopt, u"user-78"_s).workingDays, 24);
    // "added" was built before the salary and the days were retyped; its password comes from "
    // 654321 ".
    EXPECT_EQ(added.password, u"654321"_s);
    EXPECT_TRUE(added.permissionOverrides.isEmpty());

    SystemUser stored = builtInSystemUsers()[0];
    stored.salaryMonthly = 1500000.6;
    stored.permissionOverrides = {u"x.custom"_s};
    const UserForm editing = userFormFor(stored, u"owner"_s, u"branch-main"_s);
    EXPECT_EQ(editing.salary, u"1500001"_s);  // the nearest whole number
    // The stored user supplies the id, so "unused" must not appear, as well as what the form does
    // not carry: last sign-in, password and overrides. The salary does change: 1500000.6 was shown
    // as "1500001" and is read back as that.
    const SystemUser edited = userFromForm(editing, stored, u"unused"_s);
    EXPECT_EQ(edited.id, stored.id);
    EXPECT_EQ(edited.salaryMonthly, 1500001);
    EXPECT_EQ(edited.lastLoginAt, stored.lastLoginAt);
    EXPECT_EQ(edited.password, stored.password);
    EXPECT_EQ(edited.permissionOverrides, stored.permissionOverrides);
    EXPECT_EQ(edited.email, stored.email);
}

TEST(UserForm, RolesAndPermissionSets) {
    const QList<UserRole> roles = builtInUserRoles();
    SystemUser cashier = builtInSystemUsers()[1];
    cashier.permissionOverrides = {u"reports.access"_s, u"legacy.key"_s};
    // The starting set joins the role's keys with the user's own: three from the cashier role and
    // two overrides make five.
    const QSet<QString> start = startingPermissionKeys(cashier, roles);
    EXPECT_EQ(sortedKeys(start),
              (QStringList{u"customers.access"_s, u"legacy.key"_s, u"pos.access"_s,
                           u"printing.access"_s, u"reports.access"_s}));
    // A role id that no role has adds nothing and is no failure, so the two overrides are what
    // remains.
    cashier.roleId = u"gone"_s;
    EXPECT_EQ(startingPermissionKeys(cashier, roles).size(), 2);

    EXPECT_EQ(roleNameError(u"  "_s), u"الاسم مطلوب"_s);
    EXPECT_EQ(roleNameError(u"x"_s), std::nullopt);
    // Editing takes the id and the system flag from the existing role. The keys arrive as a set,
    // which has no fixed order, so they are sorted to give the same list each time.
    const UserRole owner = roles.first();
    const UserRole edited =
        roleFromForm(u" المالك "_s, u" "_s, {u"b.key"_s, u"a.key"_s}, owner, u"unused"_s);
    EXPECT_EQ(edited.id, u"owner"_s);
    EXPECT_TRUE(edited.isSystem);  // a built-in role stays built-in
    EXPECT_EQ(edited.name, u"المالك"_s);
    EXPECT_EQ(edited.description, QString());
    EXPECT_EQ(edited.permissions, (QStringList{u"a.key"_s, u"b.key"_s}));
    EXPECT_FALSE(roleFromForm(u"x"_s, {}, {}, std::nullopt, u"role-5"_s).isSystem);
}

TEST(PermissionModules, TheCatalogGroupsIntoSeventeenModules) {
    const QList<PermissionModule> modules = groupPermissionsByModule(permissionCatalog());
    // ASSERT stops here on a wrong count, because first() and last() must not be called on an
    // empty list.
    ASSERT_EQ(modules.size(), 17);
    EXPECT_EQ(modules.first().title, u"نقطة البيع"_s);
    EXPECT_EQ(modules.first().permissions.size(), 3);
    EXPECT_EQ(modules.last().title, u"صلاحيات خاصة"_s);
    // The sum over the modules must equal the 21 permissions, so a key dropped or counted twice
    // while grouping would show.
    qsizetype total = 0;
    for (const PermissionModule& m : modules) total += m.permissions.size();
    EXPECT_EQ(total, 21);
    // A module without a title of its own is shown by its key.
    EXPECT_EQ(permissionModuleTitle(u"unknown_module"_s), u"unknown_module"_s);

    // "pos.access" is already set, so ticking the first module adds the two keys that are missing
    // and reaches 3. Unticking takes away all three, including the one that was there before.
    QSet<QString> keys = {u"legacy.key"_s, u"pos.access"_s};
    setModulePermissions(keys, modules.first(), true);
    EXPECT_EQ(countSelected(modules.first(), keys), 3);
    setModulePermissions(keys, modules.first(), false);
    EXPECT_EQ(keys, QSet<QString>{u"legacy.key"_s});  // keys of other modules stay
}

}  // namespace
}  // namespace dovrel
