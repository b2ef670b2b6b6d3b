#include "shell/dovrel_pos_app.h"
#include "shell/no_access_page.h"
#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/i18n/translator_provider.h"
#include "shell/app_router_provider.h"
#include "core/state/provider_container.h"
#include "features/audit_log/presentation/audit_log_screen.h"
#include "features/auth/application/auth_providers.h"
#include "features/auth/presentation/login_field.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/users/application/users_providers.h"
#include "support/fake_platform_server.h"
#include "support/store_test.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;
using Answer = test::FakePlatformServer::Answer;

Json loginAnswer(const char* username) {
    return {{"access_token", "server-token-1"},
            {"auth_scope", "tenant"},
            {"user",
             {{"id", 7},
              {"username", username},
              {"name", "سارة"},
              {"branch_id", "branch-1"},
              {"branch_name", "الفرع الرئيسي"}}},
            {"store", {{"id", 12}, {"uuid", "store-a"}, {"code", "S01"}, {"name", "متجر سارة"}}}};
}

// Our widgets carry no meta-object of their own, so findChild cannot tell them apart by type.
template <typename T>
T* named(const QObject* parent, const QString& name) {
    for (QObject* o : parent->findChildren<QObject*>(name)) {
        if (auto* t = dynamic_cast<T*>(o)) return t;
    }
    return nullptr;
}

void typeText(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// The root app as the program builds it, over a private database and a fake platform server.
class RootAppTest : public testing::Test {
protected:
    RootAppTest() {
        server.start();
        config.defaultBaseUrl = server.baseUrl();
        translator.initialize();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    ~RootAppTest() override {
        app.reset();
        server.stop();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void start() {
        auto container = std::make_unique<ProviderContainer>();
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        container->overrideWith(authConfigProvider, [this](ProviderContainer&) {
            return std::make_unique<AuthConfig>(config);
        });
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        app = std::make_unique<DovrelPosApp>(std::move(container));
        app->resize(1280, 800);
        app->show();
    }

    void answerSignIn(const char* username) {
        server.on(u"POST"_s, u"/api/v1/auth/login"_s, Answer::json(200, loginAnswer(username)));
        Json me = loginAnswer(username);
        me.erase("access_token");
        server.on(u"GET"_s, u"/api/v1/me"_s, Answer::json(200, me));
    }

    QWidget* page() const { return app->currentPage(); }
    AppRouterController& router() { return app->container().read(appRouterProvider); }
    AuthStatus status() { return app->container().read(authControllerProvider).state().status; }

    bool waitForPage(const QString& objectName) {
        return QTest::qWaitFor([&] { return page() && page()->objectName() == objectName; }, 10000);
    }
    // A screen shown inside the dashboard shell at `path`.
    bool waitForShellAt(const QString& path) {
        return QTest::qWaitFor(
            [&] {
                QWidget* shown = page();
                auto* shell = shown ? dynamic_cast<DashboardShell*>(shown->parentWidget()) : nullptr;
                return shown && shown->isVisible() && shell && shell->path() == path;
            },
            10000);
    }

    // A session stored by an earlier run, which the server confirms.
    void restoreAdminSession() {
        AuthSession admin = test::realStoreSession();
        admin.accessToken = u"server-token-1"_s;
        admin.baseUrl = server.baseUrl();
        admin.branchId = u"branch-1"_s;
        db->saveAuthSession(admin);
        answerSignIn("admin");
    }

    void signIn(const QString& username, const QString& password) {
        auto* user = named<LoginField>(page(), u"loginUsername"_s)->edit();
        auto* secret = named<LoginField>(page(), u"loginPassword"_s)->edit();
        user->clear();
        secret->clear();
        typeText(user, username);
        typeText(secret, password);
        QTest::mouseClick(named<QPushButton>(page(), u"loginSignIn"_s), Qt::LeftButton);
    }

    test::TestPlatform env;
    test::FakePlatformServer server;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    Translator translator{env.path(u"translations.ini"_s)};
    AuthConfig config;
    std::unique_ptr<DovrelPosApp> app;  // last: gone before the rest
};

TEST_F(RootAppTest, SignedOutShowsTheLoginPageAndSigningInOpensTheFirstAllowedSection) {
    start();
    ASSERT_TRUE(waitForPage(u"loginScreen"_s));
    QPointer<QWidget> login = page();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == AuthStatus::unauthenticated; }, 10000));

    // A refused sign-in changes the authentication state several times; the page, and what
    // was typed into it, stays.
    server.on(u"POST"_s, u"/api/v1/auth/login"_s,
              Answer::json(422, {{"message", "These credentials do not match our records."}}));
    signIn(u"karada.acc"_s, u"wrong"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return status() == AuthStatus::unauthenticated &&
                   app->container().read(authControllerProvider).state().errorMessage.has_value();
        },
        10000));
    QTest::qWait(50);
    EXPECT_EQ(page(), login.data());
    EXPECT_EQ(named<LoginField>(page(), u"loginUsername"_s)->edit()->text(), u"karada.acc"_s);

    // The accountant may not sell: their first section is the customers one.
    answerSignIn("karada.acc");
    signIn(u"karada.acc"_s, u"secret"_s);
    ASSERT_TRUE(waitForShellAt(u"/dashboard/customers"_s));
    EXPECT_EQ(router().router().location(), u"/dashboard/customers"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return login.isNull(); }, 1000));

    // Between dashboard pages only the content changes; a refused one is not opened.
    QWidget* shell = page()->parentWidget();
    ASSERT_TRUE(router().go(u"/dashboard/vouchers/new"_s));
    ASSERT_TRUE(waitForShellAt(u"/dashboard/vouchers/new"_s));
    EXPECT_EQ(page()->parentWidget(), shell);
    ASSERT_TRUE(router().go(u"/dashboard/settings"_s));
    ASSERT_TRUE(waitForShellAt(u"/dashboard/customers"_s));
    EXPECT_EQ(page()->parentWidget(), shell);
}

TEST_F(RootAppTest, AUserWhomNoSectionAdmitsGetsANoAccessPageWithAWayOut) {
    start();
    ASSERT_TRUE(waitForPage(u"loginScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == AuthStatus::unauthenticated; }, 10000));
    // Signed in by the server, but not in the store's user list: no permissions at all.
    answerSignIn("stranger@shop.iq");
    signIn(u"stranger@shop.iq"_s, u"secret"_s);
    ASSERT_TRUE(waitForPage(u"noAccessPage"_s));
    EXPECT_EQ(status(), AuthStatus::authenticated);
    // It says why: the store's user list lacks the account, and who can add it.
    auto* noAccess = dynamic_cast<NoAccessPage*>(page());
    ASSERT_NE(noAccess, nullptr);
    EXPECT_EQ(noAccess->message(),
              u"حسابك غير موجود في قائمة مستخدمي هذا المتجر. اطلب من مدير المتجر إضافته على "
              u"المنصة، ثم سجّل الدخول مرة أخرى."_s);
    EXPECT_EQ(router().router().location(), u"/no-access"_s);
    // Nowhere else to go, and no loop.
    QTest::qWait(100);
    EXPECT_EQ(page()->objectName(), u"noAccessPage"_s);
    ASSERT_TRUE(router().go(u"/dashboard/pos"_s));
    EXPECT_EQ(router().router().location(), u"/no-access"_s);

    QTest::mouseClick(named<QPushButton>(page(), u"noAccessLogout"_s), Qt::LeftButton);
    ASSERT_TRUE(waitForPage(u"loginScreen"_s));
    EXPECT_EQ(status(), AuthStatus::unauthenticated);
    EXPECT_FALSE(db->loadAuthSession());
}

TEST_F(RootAppTest, ARestoredSessionLandsOnPosAndPermissionChangesMoveOnlyWhenThePageIsRefused) {
    restoreAdminSession();
    start();
    // While the stored session is checked, the login page shows.
    EXPECT_EQ(page()->objectName(), u"loginScreen"_s);
    ASSERT_TRUE(waitForPage(u"posScreen"_s));  // the counter
    // The screens that are there are routed.
    ASSERT_TRUE(router().go(u"/dashboard/audit-log"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dynamic_cast<AuditLogScreen*>(page()); }, 10000));
    EXPECT_TRUE(dynamic_cast<DashboardShell*>(page()->parentWidget()));

    ASSERT_TRUE(router().go(u"/dashboard/products"_s));
    ASSERT_TRUE(waitForShellAt(u"/dashboard/products"_s));
    QPointer<QWidget> products = page();

    // A manager may still open products: the page stays.
    UsersController& users = app->container().read(usersProvider);
    users.changeRoleForUsers({u"user-1"_s}, u"manager"_s);
    QTest::qWait(50);
    EXPECT_EQ(router().router().location(), u"/dashboard/products"_s);
    EXPECT_EQ(page(), products.data());

    // An accountant may not: they go to their first section.
    users.changeRoleForUsers({u"user-1"_s}, u"accountant"_s);
    ASSERT_TRUE(waitForShellAt(u"/dashboard/customers"_s));
}

// A page is built in turns of its own, the counter shown meanwhile; a page built for a
// location the user left before it was shown is never shown and is let go.
TEST_F(RootAppTest, APageIsBuiltInTurnsAndOneLeftBeforeItShowsIsNeverShown) {
    restoreAdminSession();
    start();
    ASSERT_TRUE(waitForPage(u"posScreen"_s));
    QPointer<QWidget> counter = page();

    ASSERT_TRUE(router().go(u"/dashboard/audit-log"_s));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page(), counter.data());
    QPointer<QWidget> left;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (dynamic_cast<AuditLogScreen*>(w)) left = w;
    }
    ASSERT_FALSE(left.isNull());
    EXPECT_FALSE(left->isVisible());

    ASSERT_TRUE(router().go(u"/dashboard/products"_s));
    bool leftShown = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            leftShown = leftShown || (page() && page() == left.data());
            return page() && page()->isVisible() &&
                   dynamic_cast<DashboardShell*>(page()->parentWidget()) &&
                   router().router().location() == u"/dashboard/products"_s &&
                   page() != counter.data();
        },
        10000));
    EXPECT_FALSE(leftShown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.isNull(); }, 1000));
    EXPECT_TRUE(counter.isNull());
}

}  // namespace
}  // namespace dovrel
