/*
 * Checks the permission rules as plain functions, without a store or providers. A user's role
 * gives a list of keys, overrides add to it, and the resulting set decides which sections open and
 * which one comes first. The tests follow that path from the catalog and the built-in roles,
 * through the sections, to the user that a session name stands for.
 */
#include "features/users/domain/built_in_roles.h"
#include "features/users/domain/current_user_rules.h"
#include "features/users/domain/permission_access.h"
#include "features/users/domain/permission_catalog.h"
#include "features/users/domain/section_permission.h"
#include "shared/navigation/app_sections.h"

#include <QSet>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// Turning the list into a set drops repeated keys and their order, so access depends only on which
// keys are present.
PermissionAccess accessWith(const QStringList& keys) {
    return PermissionAccess(QSet<QString>(keys.begin(), keys.end()));
}

QStringList roleKeys(const QString& roleId) {
    for (const UserRole& role : builtInUserRoles()) {
        if (role.id == roleId) return role.permissions;
    }
    // Records a failure but lets the test go on with an empty list. A misspelt role id is thus
    // reported and not mistaken for a role without rights.
    ADD_FAILURE() << "no built-in role " << roleId.toStdString();
    return {};
}

TEST(PermissionCatalog, TwentyOneKeysInOrderWithTheNamedChecksPresent) {
    const QList<AppPermission>& catalog = permissionCatalog();
    // This must stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(catalog.size(), 21);
    EXPECT_EQ(catalog.first(),
              (AppPermission{u"pos.access"_s, u"الدخول إلى نقطة البيع"_s, u"pos"_s}));
    EXPECT_EQ(catalog[6], (AppPermission{u"inventory_transfer.access"_s, u"النقل المخزني"_s,
                                         u"inventory_transfer"_s}));
    EXPECT_EQ(catalog.last(), (AppPermission{u"records.edit_after_save"_s,
                                             u"التعديل بعد الحفظ"_s, u"special"_s}));
    const QStringList keys = permissionCatalogKeys();
    // A set drops repeats, so a size of 21 proves that no key occurs twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 21);
    // Each of these keys must exist in the catalog, grant itself when held and be missing from the
    // cashier role.
    for (const QString& named : {u"pos.override_price"_s, u"pos.negative_sale"_s,
                                 u"records.delete"_s, u"sync.access"_s, u"backup.access"_s}) {
        EXPECT_TRUE(keys.contains(named)) << named.toStdString();
        EXPECT_TRUE(accessWith({named}).can(named));
        EXPECT_FALSE(accessWith(roleKeys(u"cashier"_s)).can(named)) << named.toStdString();
    }
}

TEST(PermissionCatalog, BuiltInRolesAreMadeOfCatalogKeys) {
    const QList<UserRole> roles = builtInUserRoles();
    QStringList ids;
    for (const UserRole& role : roles) {
        ids << role.id;
        EXPECT_TRUE(role.isSystem);
        for (const QString& key : role.permissions) {
            EXPECT_TRUE(permissionCatalogKeys().contains(key)) << key.toStdString();
        }
    }
    // The order matters as well as the ids: the provider tests pick the manager and the accountant
    // by position, at index 2 and 3.
    EXPECT_EQ(ids, QStringList({u"owner"_s, u"main_admin"_s, u"manager"_s, u"accountant"_s,
                                u"inventory_clerk"_s, u"cashier"_s}));
    EXPECT_EQ(roleKeys(u"owner"_s), permissionCatalogKeys());
    // The main admin has the whole catalog except two POS keys, 19 of 21, in catalog order.
    QStringList allButPrices = permissionCatalogKeys();
    allButPrices.removeAll(u"pos.override_price"_s);
    allButPrices.removeAll(u"pos.negative_sale"_s);
    EXPECT_EQ(roleKeys(u"main_admin"_s), allButPrices);
    EXPECT_EQ(roleKeys(u"cashier"_s),
              QStringList({u"pos.access"_s, u"customers.access"_s, u"printing.access"_s}));
}

TEST(PermissionAccess, SectionRequirements) {
    // Several sections share one key, such as the POS and the sales invoice, so granting it opens
    // them together.
    const struct {
        AppSection section;
        QString key;
    } cases[] = {
        {AppSection::pos, u"pos.access"_s},
        {AppSection::salesInvoice, u"pos.access"_s},
        {AppSection::previousInvoices, u"previous_invoices.access"_s},
        {AppSection::shortages, u"products.access"_s},
        {AppSection::barcodePrint, u"printing.access"_s},
        {AppSection::inventoryTransfer, u"inventory_transfer.access"_s},
        {AppSection::cashBoxes, u"accounts.access"_s},
        {AppSection::workSessions, u"accounts.access"_s},
        {AppSection::statements, u"statement.access"_s},
        {AppSection::customerDebts, u"reports.access"_s},
        {AppSection::branches, u"settings.access"_s},
        {AppSection::settings, u"settings.access"_s},
        {AppSection::auditLog, u"users.access"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AppSections::slug(c.section).toStdString());
        EXPECT_TRUE(accessWith({c.key}).canAccessSection(c.section));
        // The key used here belongs to no section, so this shows that holding just any key does
        // not open one.
        EXPECT_FALSE(accessWith({u"x.access"_s}).canAccessSection(c.section));
    }
    // Nothing is open to everybody.
    for (AppSection section : AppSections::all()) {
        // A section whose key is not in the catalog could never be opened through the built-in
        // roles, so each one is checked.
        EXPECT_TRUE(permissionCatalogKeys().contains(sectionPermissionKey(section)));
        EXPECT_FALSE(PermissionAccess().canAccessSection(section));
    }
}

TEST(PermissionAccess, DefaultSection) {
    // The accountant and the inventory clerk land on customers and purchases because they lack POS
    // access. An empty set of keys falls back to POS.
    const struct {
        const char* name;
        QStringList keys;
        AppSection expected;
    } cases[] = {
        {"cashier", roleKeys(u"cashier"_s), AppSection::pos},
        {"accountant", roleKeys(u"accountant"_s), AppSection::customers},
        {"inventory clerk", roleKeys(u"inventory_clerk"_s), AppSection::purchases},
        {"reports only", {u"reports.access"_s}, AppSection::dailySummary},
        {"users only", {u"users.access"_s}, AppSection::users},
        {"nothing", {}, AppSection::pos},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accessWith(c.keys).defaultSection(), c.expected) << c.name;
    }
    // The fallback section is not open to a user without keys, so callers must still ask before
    // showing it.
    EXPECT_FALSE(PermissionAccess().canAccessSection(PermissionAccess().defaultSection()));
}

TEST(PermissionAccess, OwnerAndMainAdminOpenEverySection) {
    for (const QString& role : {u"owner"_s, u"main_admin"_s}) {
        // The main admin lacks two POS keys, yet every section must open, so neither of the two
        // may become a section's requirement.
        const PermissionAccess access = accessWith(roleKeys(role));
        for (AppSection section : AppSections::all()) {
            EXPECT_TRUE(access.canAccessSection(section))
                << role.toStdString() << ' ' << AppSections::slug(section).toStdString();
        }
    }
}

// Builds the id from the name, so users with different names never share one. Fields not set here
// keep their defaults.
SystemUser user(const QString& username, const QString& roleId,
                const QStringList& overrides = {}) {
    SystemUser u;
    u.id = u"id-"_s + username;
    u.username = username;
    u.roleId = roleId;
    u.permissionOverrides = overrides;
    return u;
}

TEST(EffectivePermissions, RoleKeysThenOverridesWithoutDuplicates) {
    const QList<UserRole> roles = builtInUserRoles();
    // pos.access comes from both the role and the overrides. It is kept once, at its place in the
    // role, so three role keys and two overrides give four keys.
    EXPECT_EQ(effectivePermissionKeys(
                  user(u"a"_s, u"cashier"_s, {u"reports.access"_s, u"pos.access"_s}), roles),
              QStringList({u"pos.access"_s, u"customers.access"_s, u"printing.access"_s,
                           u"reports.access"_s}));
    // A role that no longer exists adds nothing, but the user's own overrides still count.
    EXPECT_EQ(effectivePermissionKeys(user(u"a"_s, u"gone"_s, {u"custom.key"_s}), roles),
              QStringList({u"custom.key"_s}));
    EXPECT_TRUE(effectivePermissionKeys(std::nullopt, roles).isEmpty());
    // A key outside the catalog counts like any other.
    EXPECT_TRUE(accessWith(effectivePermissionKeys(user(u"a"_s, u"gone"_s, {u"custom.key"_s}),
                                                   roles))
                    .can(u"custom.key"_s));
}

TEST(CurrentUser, Resolution) {
    // The admin is second in this list, so getting admin for an unknown name cannot be mistaken
    // for taking the first user.
    const QList<SystemUser> withAdmin = {user(u"Sara.K"_s, u"cashier"_s),
                                         user(u"admin"_s, u"owner"_s)};
    // Here the name is spelt "Admin". The fallback looks for the exact "admin", does not find it
    // and takes omar, the first user. A session name ignores case, so "ADMIN" still finds this
    // user.
    const QList<SystemUser> withoutAdmin = {user(u"omar"_s, u"manager"_s),
                                            user(u"Admin"_s, u"cashier"_s)};
    const struct {
        const char* name;
        QList<SystemUser> users;
        std::optional<QString> session;
        std::optional<QString> expected;  // user name
    } cases[] = {
        {"case differs", withAdmin, u"sara.k"_s, u"Sara.K"_s},
        {"unknown gets admin", withAdmin, u"nobody"_s, u"admin"_s},
        {"no session gets admin", withAdmin, std::nullopt, u"admin"_s},
        {"admin is matched exactly", withoutAdmin, u"nobody"_s, u"omar"_s},
        {"session name in other case", withoutAdmin, u"ADMIN"_s, u"Admin"_s},
        {"empty list", {}, u"admin"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto current = resolveCurrentSystemUser(c.users, c.session);
        // An empty list gives no user at all, even when the session name is admin.
        EXPECT_EQ(current ? std::optional(current->username) : std::nullopt, c.expected)
            << c.name;
    }
}

TEST(CurrentUser, UnlistedSignedInUserHasNoPermissions) {
    const QList<UserRole> roles = builtInUserRoles();
    const QList<SystemUser> users = {user(u"admin"_s, u"owner"_s),
                                     user(u"Sara"_s, u"cashier"_s)};
    // This form also takes the session name. It returns no keys for a stranger, although resolving
    // the current user would fall back to admin.
    EXPECT_TRUE(effectivePermissionKeys(users, roles, u"stranger"_s).isEmpty());
    EXPECT_EQ(effectivePermissionKeys(users, roles, u"SARA"_s), roleKeys(u"cashier"_s));
    EXPECT_EQ(effectivePermissionKeys(users, roles, u"admin"_s), permissionCatalogKeys());
    // Nobody signed in: the fallback user, as the rest of the program expects.
    EXPECT_EQ(effectivePermissionKeys(users, roles, std::nullopt), permissionCatalogKeys());
}

}  // namespace
}  // namespace dovrel
