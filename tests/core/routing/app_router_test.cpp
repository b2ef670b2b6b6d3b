/*
 * Drives an AppRouter over a table of four routes and checks what construction, go() and refresh()
 * leave behind: the location, the matched route, the parsed state and the number of
 * locationChanged signals. The fixture holds the table and a redirect whose signedIn flag a test
 * can flip. The router calls back into that fixture object, so a flipped flag takes effect once
 * the router asks again. The spies are attached after construction, so the initial navigation is
 * not counted.
 */
#include "core/routing/app_router.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

AppRoute route(const QString& path) {
    return AppRoute{RoutePattern(path), [](const RouteState&) { return new QWidget; }};
}

std::shared_ptr<const RouteTable> smallTable() {
    auto table = std::make_shared<RouteTable>();
    // The login page is the one route outside the shell, which is what inShell() tells apart.
    table->routes.push_back(route(u"/login"_s));
    table->shell.routes.push_back(route(u"/home"_s));
    // "/items/new" also fits "/items/:id". The literal route is listed first, and the first test
    // expects it to win for that path.
    table->shell.routes.push_back(route(u"/items/new"_s));
    table->shell.routes.push_back(route(u"/items/:id"_s));
    return table;
}

// Signed out: everything but the login page goes there. Signed in: the login page goes home,
// "/old" goes to "/older", which goes home.
struct ScriptedRedirect {
    bool signedIn = false;
    std::optional<QString> operator()(QStringView path) const {
        // nullopt means "stay here". The login page must get it while signed out, or the redirect
        // would point at itself.
        if (!signedIn) return path == u"/login" ? std::nullopt : std::optional(u"/login"_s);
        if (path == u"/login") return u"/home"_s;
        if (path == u"/old") return u"/older"_s;
        if (path == u"/older") return u"/home"_s;
        return std::nullopt;
    }
};

class AppRouterTest : public testing::Test {
protected:
    // The router is built directly in the caller's variable, without a copy or move. Its redirect
    // captures the fixture, so it reads the current value of `redirect` at each call.
    AppRouter make(const QString& initial) {
        return AppRouter(
            table, [this](QStringView p) { return redirect(p); }, initial);
    }
    std::shared_ptr<const RouteTable> table = smallTable();
    ScriptedRedirect redirect;
};

TEST_F(AppRouterTest, NavigationFollowsTheRedirectAndNamesTheMatchedRoute) {
    redirect.signedIn = true;
    AppRouter router(
        table, [this](QStringView p) { return redirect(p); }, u"/login"_s);
    EXPECT_EQ(router.location(), u"/home"_s);
    EXPECT_TRUE(router.inShell());
    QSignalSpy moved(&router, &AppRouter::locationChanged);

    ASSERT_TRUE(router.go(u"/items/new"_s));
    EXPECT_EQ(router.route()->pattern.path(), u"/items/new"_s);
    ASSERT_TRUE(router.go(u"/items/i-7?tab=2"_s, QVariantList{1, 2}));
    EXPECT_EQ(router.route()->pattern.path(), u"/items/:id"_s);
    // The query stays in the location but is cut from the path, so the id is "i-7" and not
    // "i-7?tab=2".
    EXPECT_EQ(router.state().location, u"/items/i-7?tab=2"_s);
    EXPECT_EQ(router.state().path, u"/items/i-7"_s);
    EXPECT_EQ(router.state().param(u"id"_s), u"i-7"_s);
    EXPECT_EQ(router.state().param(u"missing"_s), QString());
    EXPECT_EQ(router.state().extra, QVariant(QVariantList{1, 2}));
    EXPECT_EQ(moved.count(), 2);

    // The same place again is no move.
    ASSERT_TRUE(router.go(u"/items/i-7?tab=2"_s, QVariantList{1, 2}));
    EXPECT_EQ(moved.count(), 2);

    // A chain of redirects is followed to its end; the value sent along was for the first page.
    ASSERT_TRUE(router.go(u"/old"_s, 5));
    EXPECT_EQ(router.location(), u"/home"_s);
    EXPECT_FALSE(router.state().extra.isValid());
    EXPECT_EQ(moved.count(), 3);
    ASSERT_TRUE(router.go(u"/login"_s));
    EXPECT_EQ(router.location(), u"/home"_s);
    // "/login" resolves to "/home", where the router already is, so the count stays at 3.
    EXPECT_EQ(moved.count(), 3);
}

TEST_F(AppRouterTest, ALocationNoRouteOpensIsRefusedAndTheRouterStays) {
    redirect.signedIn = true;
    AppRouter router = make(u"/items/i-1"_s);
    QSignalSpy moved(&router, &AppRouter::locationChanged);
    // "/items" is one segment short of "/items/:id" and "/items/a/b" is one too long; the other
    // two resemble no route.
    for (const QString& nowhere : {u"/"_s, u"/items"_s, u"/elsewhere"_s, u"/items/a/b"_s}) {
        EXPECT_FALSE(router.go(nowhere)) << nowhere.toStdString();
        EXPECT_EQ(router.location(), u"/items/i-1"_s);
    }
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(AppRouterTest, ALoopingRedirectIsGivenUpInsteadOfFollowedForever) {
    int asked = 0;
    const auto loop = [&asked](QStringView path) -> std::optional<QString> {
        ++asked;
        // Each answer sends the router to the other page, so no nullopt ever ends the chain.
        return path == u"/home" ? u"/login"_s : u"/home"_s;
    };
    AppRouter router(table, loop, u"/home"_s);
    EXPECT_EQ(router.route(), nullptr);
    // Only a loose bound is checked, so the router's exact limit may change without breaking this
    // test.
    EXPECT_LT(asked, 20);
    EXPECT_FALSE(router.go(u"/items/1"_s));
}

TEST_F(AppRouterTest, RefreshAsksTheRedirectAgainForTheCurrentLocation) {
    redirect.signedIn = true;
    AppRouter router = make(u"/items/i-3"_s);
    QSignalSpy moved(&router, &AppRouter::locationChanged);
    router.refresh();
    EXPECT_EQ(moved.count(), 0);

    redirect.signedIn = false;
    router.refresh();
    EXPECT_EQ(router.location(), u"/login"_s);
    EXPECT_FALSE(router.inShell());
    EXPECT_EQ(moved.count(), 1);
}

}  // namespace
}  // namespace dovrel
