/*
 * Checks appRedirect, which takes a path and RedirectInputs (status, optional session, access) and
 * returns the path to go to, or nullopt to stay. The helpers build those inputs in steps:
 * accessWith turns keys into access, storeSession and withoutStore give a good and a broken
 * session, and signedIn joins them under the authenticated status. Most tests list path and target
 * pairs for expectCases. The last one instead runs many inputs against many paths and feeds each
 * target back in, to show that one redirect is enough.
 */
#include "core/config/build_settings.h"
#include "shared/navigation/app_sections.h"
#include "shell/app_redirect.h"

#include <QSet>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// The keys become a set, so their order in the lists below carries no meaning and duplicates
// collapse.
PermissionAccess accessWith(const QStringList& keys) {
    return PermissionAccess(QSet<QString>(keys.begin(), keys.end()));
}

AuthSession storeSession() {
    AuthSession s;
    s.accessToken = u"server-token"_s;
    s.userId = 7;
    s.username = u"sara"_s;
    s.storeUuid = u"store-a"_s;
    return s;
}

// Works on its own copy, so the caller's session stays whole. The uuid becomes blanks rather than
// empty, so a check for emptiness alone would still take it for a store; code and id must go too,
// as one of them can be enough to name the store.
AuthSession withoutStore(AuthSession s) {
    s.storeUuid = u"  "_s;
    s.storeCode.clear();
    s.storeId.clear();
    return s;
}

// Passing std::nullopt as session gives a user who is authenticated but has no session, which
// differs from leaving the argument out.
RedirectInputs signedIn(const QStringList& keys,
                        std::optional<AuthSession> session = storeSession()) {
    return RedirectInputs{AuthStatus::authenticated, std::move(session), accessWith(keys)};
}

const QStringList kCashier = {u"pos.access"_s, u"customers.access"_s, u"printing.access"_s};
const QStringList kAccountant = {u"customers.access"_s, u"accounts.access"_s, u"movements.access"_s,
                                 u"vouchers.access"_s};
const QStringList kReportsOnly = {u"reports.access"_s};

// A target of nullopt means the user stays on `path`; it does not mean that the case is unchecked.
struct Case {
    const char* name;
    RedirectInputs inputs;
    QString path;
    std::optional<QString> target;
};

// Uses EXPECT, so one wrong case does not hide those after it. Name and path are both printed
// because several cases share a name.
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(appRedirect(c.path, c.inputs), c.target)
            << c.name << " at " << c.path.toStdString();
    }
}

TEST(AppRedirect, SignedOutAndBrokenStoreSessionsStayOnTheLoginPage) {
    // Session and access are both good here, so only the status can send this user to the login
    // page.
    const RedirectInputs starting{AuthStatus::initializing, storeSession(), accessWith(kCashier)};
    const RedirectInputs signedOut{AuthStatus::unauthenticated, std::nullopt, {}};
    const RedirectInputs broken = signedIn(kCashier, withoutStore(storeSession()));
    expectCases({
        {"starting up", starting, u"/dashboard/pos"_s, u"/login"_s},
        {"starting up", starting, u"/login"_s, std::nullopt},
        {"signed out", signedOut, u"/dashboard/customers"_s, u"/login"_s},
        {"signed out", signedOut, u"/no-access"_s, u"/login"_s},
        {"signed out", signedOut, u"/"_s, u"/login"_s},
        {"signed out", signedOut, u"/login"_s, std::nullopt},
        {"store session without store", broken, u"/dashboard/pos"_s, u"/login"_s},
        {"store session without store", broken, u"/login"_s, std::nullopt},
    });
}

// A broken session would be sent to /login. The cashier's keys admit /dashboard/pos, so nullopt
// there means that the session was accepted.
TEST(AppRedirect, OnlyAStoreSessionThatIsNotTheLocalDemoCanBeBroken) {
    AuthSession demo = withoutStore(storeSession());
    demo.accessToken = BuildSettings::localDemoToken();
    AuthSession platform = withoutStore(storeSession());
    // Copied before the scope is set on `platform`, so the two sessions differ only in authScope,
    // and neither names a store.
    AuthSession upperCaseScope = platform;
    platform.authScope = u"platform"_s;
    upperCaseScope.authScope = u"TENANT"_s;
    // A store code alone is enough, even with a blank uuid and an empty id.
    AuthSession onlyCode = withoutStore(storeSession());
    onlyCode.storeCode = u"S01"_s;
    for (const AuthSession& s : {demo, platform, upperCaseScope, onlyCode}) {
        EXPECT_EQ(appRedirect(u"/dashboard/pos", signedIn(kCashier, s)), std::nullopt)
            << s.authScope.toStdString() << " " << s.accessToken.toStdString();
    }
    // No session at all is not a broken one either.
    EXPECT_EQ(appRedirect(u"/dashboard/pos", signedIn(kCashier, std::nullopt)), std::nullopt);
}

// The accountant holds four section keys and lands on customers. Access is built from an unordered
// set, so this choice cannot come from the order of the keys.
TEST(AppRedirect, SignedInUsersLeaveTheLoginPageForTheirFirstAllowedSection) {
    expectCases({
        {"cashier", signedIn(kCashier), u"/login"_s, u"/dashboard/pos"_s},
        {"accountant", signedIn(kAccountant), u"/login"_s, u"/dashboard/customers"_s},
        {"reports only", signedIn(kReportsOnly), u"/login"_s, u"/dashboard/daily-summary"_s},
        {"users.access only", signedIn({u"users.access"_s}), u"/login"_s, u"/dashboard/users"_s},
    });
}

// Not every section has a key of its own name: the cashier stays on sales-invoice and the
// accountant on cash-boxes, though neither list has such a key. A refused path leads to the same
// section as the login page does, for example settings to pos for the cashier.
TEST(AppRedirect, RefusedSectionsGiveWayToTheDefaultSectionAndOthersStay) {
    expectCases({
        {"cashier", signedIn(kCashier), u"/dashboard/pos"_s, std::nullopt},
        {"cashier", signedIn(kCashier), u"/dashboard/sales-invoice"_s, std::nullopt},
        {"cashier", signedIn(kCashier), u"/dashboard/barcode-print"_s, std::nullopt},
        {"cashier", signedIn(kCashier), u"/dashboard/settings"_s, u"/dashboard/pos"_s},
        {"cashier", signedIn(kCashier), u"/dashboard/audit-log"_s, u"/dashboard/pos"_s},
        {"accountant", signedIn(kAccountant), u"/dashboard/pos"_s, u"/dashboard/customers"_s},
        {"accountant", signedIn(kAccountant), u"/dashboard/cash-boxes"_s, std::nullopt},
        // Details pages belong to their section.
        {"accountant", signedIn(kAccountant), u"/dashboard/movements/je-17"_s, std::nullopt},
        {"accountant", signedIn(kAccountant), u"/dashboard/vouchers/new"_s, std::nullopt},
        {"accountant", signedIn(kAccountant), u"/dashboard/vouchers/v-3"_s, std::nullopt},
        {"cashier", signedIn(kCashier), u"/dashboard/movements/je-17"_s, u"/dashboard/pos"_s},
        {"cashier", signedIn(kCashier), u"/dashboard/vouchers/new"_s, u"/dashboard/pos"_s},
        // A slug of no section is judged as the counter.
        {"cashier", signedIn(kCashier), u"/dashboard/no-such-page"_s, std::nullopt},
        {"accountant", signedIn(kAccountant), u"/dashboard/no-such-page"_s,
         u"/dashboard/customers"_s},
        // Outside the dashboard nothing is judged.
        {"accountant", signedIn(kAccountant), u"/"_s, std::nullopt},
        {"accountant", signedIn(kAccountant), u"/somewhere"_s, std::nullopt},
    });
}

TEST(AppRedirect, AUserWhomNoSectionAdmitsIsKeptOnTheNoAccessPage) {
    const RedirectInputs nothing = signedIn({});
    // Keys that open no section admit nobody either.
    const RedirectInputs onlyActions = signedIn({u"sync.access"_s, u"records.delete"_s});
    // Even "/" is redirected for these users, while a user with at least one section may stay
    // there.
    for (const RedirectInputs& inputs : {nothing, onlyActions}) {
        expectCases({
            {"no section", inputs, u"/login"_s, u"/no-access"_s},
            {"no section", inputs, u"/dashboard/pos"_s, u"/no-access"_s},
            {"no section", inputs, u"/dashboard/settings"_s, u"/no-access"_s},
            {"no section", inputs, u"/"_s, u"/no-access"_s},
            {"no section", inputs, u"/no-access"_s, std::nullopt},
        });
    }
    // Once a section admits them, the page gives way to it.
    EXPECT_EQ(appRedirect(u"/no-access", signedIn(kReportsOnly)), u"/dashboard/daily-summary"_s);
}

// A target that was itself redirected would make the router hop again, or for ever if two paths
// pointed at each other. For example, with only reports.access /login gives
// /dashboard/daily-summary, and asking again from there must give nullopt.
TEST(AppRedirect, EveryTargetIsWhereTheRedirectLetsTheUserStay) {
    QStringList paths = {u"/login"_s,
                         u"/no-access"_s,
                         u"/"_s,
                         u"/dashboard/no-such-page"_s,
                         u"/dashboard/movements/je-1"_s,
                         u"/dashboard/vouchers/new"_s};
    for (AppSection section : AppSections::all()) paths << AppSections::route(section);
    // The first four inputs cover startup, signed out, a broken store session and a user without
    // any section; the second one shows that leftover access does not matter once signed out.
    std::vector<RedirectInputs> inputs = {
        RedirectInputs{AuthStatus::initializing, std::nullopt, {}},
        RedirectInputs{AuthStatus::unauthenticated, std::nullopt, accessWith(kCashier)},
        signedIn(kCashier, withoutStore(storeSession())),
        signedIn({}),
    };
    // One section at a time, each through the key that opens it.
    for (const QString& key :
         {u"pos.access"_s, u"previous_invoices.access"_s, u"customers.access"_s,
          u"purchases.access"_s, u"products.access"_s, u"printing.access"_s,
          u"inventory_transfer.access"_s, u"accounts.access"_s, u"movements.access"_s,
          u"statement.access"_s, u"vouchers.access"_s, u"reports.access"_s, u"settings.access"_s,
          u"users.access"_s}) {
        inputs.push_back(signedIn({key}));
    }
    for (const RedirectInputs& in : inputs) {
        for (const QString& path : paths) {
            const std::optional<QString> target = appRedirect(path, in);
            // Staying needs no second look; only a returned target can lead on to another.
            if (!target) continue;
            EXPECT_EQ(appRedirect(*target, in), std::nullopt)
                << path.toStdString() << " -> " << target->toStdString();
            // /login and /no-access are no sections, so only dashboard targets are mapped back to
            // their section and checked against the user's access.
            if (in.status == AuthStatus::authenticated && target->startsWith(u"/dashboard/"_s)) {
                EXPECT_TRUE(in.access.canAccessSection(AppSections::fromLocation(*target)));
            }
        }
    }
}

}  // namespace
}  // namespace dovrel
