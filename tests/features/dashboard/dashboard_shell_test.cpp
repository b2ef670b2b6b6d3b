/*
 * Clicks through the dashboard shell's header and sidebar as users with different permissions,
 * then checks where the router went, what the snack bar says and how the widgets are laid out. The
 * fixture's container is shared by the shell, the router and the sign-in, and its sessions point
 * at a fake server whose request log shows whether anything was sent. A test signs in first and
 * then opens a shell on a path, since the entries offered depend on the user. Much of the work
 * ends on a later turn of the event loop, so tests wait for the resulting state before they check
 * it.
 */
#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/auth/application/auth_providers.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header_nav_entry.h"
#include "features/dashboard/presentation/header_notification_button.h"
#include "features/dashboard/presentation/operational_header.h"
#include "features/dashboard/presentation/reports_dropdown.h"
#include "features/dashboard/presentation/reports_header_row.h"
#include "features/dashboard/presentation/session_chip.h"
#include "features/dashboard/presentation/sidebar_item.h"
#include "features/dashboard/presentation/sidebar_navigation.h"
#include "features/dashboard/presentation/sync_status_chip.h"
#include "features/pos/application/pos_providers.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/application/sync_run_report.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"
#include "features/work_sessions/presentation/shift_dialog_buttons.h"
#include "shared/navigation/app_sections.h"
#include "shared/widgets/snack_bar.h"
#include "shell/app_router_provider.h"
#include "support/fake_platform_server.h"
#include "support/store_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Answer = test::FakePlatformServer::Answer;

// The container and the test folder come from the base class, so they exist before the members
// here are built and outlive them.
class DashboardShellTest : public test::StoreTest {
protected:
    // The overrides are in place before a test reads a provider, so the first sign-in and the
    // first shell already get this translator and this configuration.
    void SetUp() override {
        // The theme needs a QApplication; the cast would give null under a plain QCoreApplication
        // and the dereference would fail.
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // The direction holds for the whole process and decides on which side the sidebar stands,
        // which HeaderFitsItsWidth measures.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            // The container owns just the pointer's holder, while the translator stays with the
            // fixture. Tests can therefore call translator.tr() and compare with the wording the
            // shell itself uses.
            return std::make_unique<Translator*>(&translator);
        });
        // Started here because signInAs() copies the server's base URL into the session.
        server.start();
        // A development build: the local demo session is admitted.
        container->overrideWith(authConfigProvider, [](ProviderContainer&) {
            AuthConfig config;
            config.production = false;
            config.demoFallback = true;
            return std::make_unique<AuthConfig>(config);
        });
    }
    // The shell refers to the container and its controllers, so it goes first, while they and the
    // server are still there. The layout direction is put back for tests that run later in the
    // same process.
    void TearDown() override {
        shell.reset();
        server.stop();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // A session on the fake server; the router admits it once the sign-in is restored.
    void signInAs(const QString& username, bool demo = false) {
        // The username is overwritten for both kinds of session, as is the base URL. A demo
        // session thus also names the fake server, which lets a test prove that it sends nothing
        // there.
        AuthSession session = demo ? test::localDemoSession() : test::realStoreSession(username);
        session.username = username;
        session.baseUrl = server.baseUrl();
        // The controller hears the sign-in once its own restore has ended.
        AuthController& auth = container->read(authProvider);
        // A timeout in either wait ends just this helper: a gtest ASSERT returns from the function
        // it stands in, and the calling test goes on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return auth.state().status != AuthStatus::initializing; }, 5000));
        signIn(session);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return container->read(authProvider).state().status == AuthStatus::authenticated;
            },
            5000));
    }

    // Puts a bare widget in as the page, so the path alone decides which entries are marked. It
    // makes no navigation call: a test that checks the router stayed put calls router().go()
    // first. When called again, the new shell is built before the old one is destroyed, and
    // pointers taken from the old header or sidebar are then dangling.
    DashboardShell& openShell(const QString& path, int width = 1366, int height = 768) {
        router();  // the app's outlet builds the router before any screen can navigate
        shell = std::make_unique<DashboardShell>(*container);
        shell->resize(width, height);
        shell->setContent(path, new QWidget);
        shell->show();
        return *shell;
    }

    // This and sidebar() dereference the shell, so they are valid only after openShell().
    OperationalHeader& header() { return *shell->header(); }
    SidebarNavigation& sidebar() { return *shell->sidebar(); }
    AppRouterController& router() { return container->read(appRouterProvider); }
    QString location() { return router().router().location(); }

    // Keeps the order of the items, so comparing the result checks the order on screen as well as
    // which sections are there.
    static QList<AppSection> sectionsOf(const QList<SidebarItem*>& items) {
        QList<AppSection> sections;
        for (const SidebarItem* item : items) sections.append(item->section());
        return sections;
    }
    // Sends a real press and release to the widget's centre. A disabled widget ignores them, so
    // clicking a refused entry is a fair test that it does nothing.
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    Translator translator{env.path(u"lang.ini"_s)};
    test::FakePlatformServer server;
    std::unique_ptr<DashboardShell> shell;
};

// Clicks the quick actions in their order and collects what is asked for. For this accountant the
// first three report expense, supplier and customer; delivery and shortages, which need
// "pos.access" and "products.access", add nothing to the list.
TEST_F(DashboardShellTest, QuickActionsAskForTheirDialogOnlyWithTheirPermission) {
    signInAs(u"karada.acc"_s);  // an accountant: vouchers and customers, not the counter or products
    openShell(u"/dashboard/customers"_s);
    QList<HeaderQuickAction> asked;
    QObject::connect(&header(), &OperationalHeader::quickActionRequested, &header(),
                     [&asked](HeaderQuickAction a) { asked.append(a); });
    for (HeaderNavEntry* entry : header().quickActions()) click(entry);
    EXPECT_EQ(asked, (QList<HeaderQuickAction>{HeaderQuickAction::expense,
                                               HeaderQuickAction::supplierOperation,
                                               HeaderQuickAction::customer}));
}

// Report pages are not among the sidebar's own items but inside the dropdown, so the two lists are
// indexed separately: items().at(2) is vouchers, while the dropdown's at(4) is customer debts.
TEST_F(DashboardShellTest, SidebarShowsThePermittedSectionsAndNavigates) {
    signInAs(u"karada.acc"_s);  // an accountant: customers, finance and reports
    openShell(u"/dashboard/customers"_s);

    using S = AppSection;
    EXPECT_EQ(sectionsOf(sidebar().items()),
              (QList<S>{S::customers, S::accounts, S::vouchers}));
    ASSERT_NE(sidebar().reportsDropdown(), nullptr);
    EXPECT_EQ(sectionsOf(sidebar().reportsDropdown()->items()),
              (QList<S>{S::productBalances, S::salesReports, S::purchaseReports, S::dailySummary,
                        S::customerDebts, S::workSessions, S::statements, S::movements}));
    // Customers is not a report page, so the dropdown starts closed; it has to be opened below
    // before one of its items can be clicked.
    EXPECT_FALSE(sidebar().reportsExpanded());
    EXPECT_TRUE(sidebar().items().at(0)->isSelected());

    // The cash boxes page is the accounts page.
    shell->setContent(u"/dashboard/cash-boxes"_s, new QWidget);
    EXPECT_TRUE(sidebar().items().at(1)->isSelected());
    EXPECT_FALSE(sidebar().items().at(0)->isSelected());

    click(sidebar().items().at(2));
    EXPECT_EQ(location(), u"/dashboard/vouchers"_s);
    click(sidebar().reportsDropdown()->header());
    ASSERT_TRUE(sidebar().reportsExpanded());
    click(sidebar().reportsDropdown()->items().at(4));
    EXPECT_EQ(location(), u"/dashboard/customer-debts"_s);
}

// Follows the dropdown through four steps: open on a report page, closed by the user while that
// page stays, still closed on the counter page, and open again on the next report. The user's
// choice lasts until a report page is shown.
TEST_F(DashboardShellTest, ReportsEntryOpensForAReportAndOtherwiseKeepsTheUsersChoice) {
    signInAs(u"admin"_s);
    openShell(u"/dashboard/statements"_s);
    ReportsDropdown* reports = sidebar().reportsDropdown();
    ASSERT_NE(reports, nullptr);
    EXPECT_TRUE(sidebar().reportsExpanded());
    EXPECT_TRUE(reports->header()->isHighlighted());
    // Exactly the item of the current page is selected; the check covers the other reports too.
    for (SidebarItem* item : reports->items()) {
        EXPECT_EQ(item->isSelected(), item->section() == AppSection::statements);
    }

    click(reports->header());
    EXPECT_FALSE(sidebar().reportsExpanded());
    shell->setContent(u"/dashboard/pos"_s, new QWidget);
    EXPECT_FALSE(sidebar().reportsExpanded());
    EXPECT_FALSE(reports->header()->isHighlighted());
    shell->setContent(u"/dashboard/sales-reports"_s, new QWidget);
    EXPECT_TRUE(sidebar().reportsExpanded());
}

TEST_F(DashboardShellTest, HeaderSyncRunsOnlyForUsersWithSyncAccess) {
    server.on(u"GET"_s, u"/api/v1/sync/bootstrap"_s, Answer::json(200, {{"sync_cursor", "c-1"}}));
    server.on(u"POST"_s, u"/api/v1/sync/pull"_s, Answer::json(200, nlohmann::json::object()));
    // Counts since the start of the test, not since the last sign-in. The cashier's part must
    // leave it at zero, so what is counted later came after the admin signed in.
    const auto syncRequests = [this] {
        int n = 0;
        for (const auto& r : server.requests()) n += r.path.startsWith(u"/api/v1/sync/"_s);
        return n;
    };

    // A cashier may not sync: the chip and the bell are shown and say so.
    signInAs(u"mansour.pos"_s);
    openShell(u"/dashboard/pos"_s);
    click(header().syncChip());
    click(header().notificationButton());
    // There is no event to wait for when nothing should happen; the pause gives a wrongly sent
    // request time to reach the server.
    QTest::qWait(300);
    EXPECT_EQ(syncRequests(), 0);
    EXPECT_FALSE(container->read(offlineModeProvider).state());
    // A refusal is told to the user but not stored as a failed sync, and it does not switch to
    // offline mode either.
    EXPECT_EQ(container->read(syncProvider).state().lastError, std::nullopt);
    EXPECT_TRUE(shell->snackBar()->isVisible());
    EXPECT_EQ(shell->snackBar()->text(), SyncController::notAllowedMessage);

    // The cashier's shell still shows its refusal. Without it, the visible snack bar awaited below
    // can only be the admin's.
    shell.reset();
    signInAs(u"admin"_s);
    openShell(u"/dashboard/pos"_s);
    click(header().syncChip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell->snackBar()->isVisible(); }, 10000));
    EXPECT_GE(syncRequests(), 1);
    // Nothing waited to be sent, and the download went through.
    EXPECT_EQ(shell->snackBar()->text(), SyncRunReport::nothingWaitedMessage + u" "_s +
                                             translator.tr(u"shell.sync_completed"_s));
    EXPECT_NE(shell->snackBar()->text(), u"shell.sync_completed"_s);
    EXPECT_FALSE(container->read(offlineModeProvider).state());
}

// With a demo session the chip and the bell act as one switch: the chip turns offline mode on and
// the bell turns it off again. The icon is "cloud_off" in both states, so the tooltip is what
// tells them apart.
TEST_F(DashboardShellTest, WithoutAServerSessionTheSyncChipAndBellSwitchOfflineMode) {
    signInAs(u"admin"_s, /*demo=*/true);
    openShell(u"/dashboard/pos"_s);
    SyncStatusChip* chip = header().syncChip();
    ASSERT_TRUE(container->read(authSessionProvider).state().has_value());
    EXPECT_EQ(chip->iconName(), u"cloud_off"_s);  // no server session: unavailable

    click(chip);
    EXPECT_TRUE(container->read(offlineModeProvider).state());
    EXPECT_EQ(chip->iconName(), u"cloud_off"_s);
    EXPECT_EQ(chip->toolTip(), u"غير متصل - غير متاح"_s);

    click(header().notificationButton());
    EXPECT_FALSE(container->read(offlineModeProvider).state());
    EXPECT_EQ(chip->toolTip(), u"متصل - غير متاح"_s);
    // Covers the whole test, the sign-in included.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DashboardShellTest, TheSnackBarStaysCentredAtTheBottomWhileTheShellChangesSize) {
    signInAs(u"admin"_s);
    // Growing, shrinking and growing further, each time with the message already showing, so a
    // visible bar has to be moved and not merely placed when it appears.
    for (const auto& [from, to] : {std::pair{QSize(1280, 720), QSize(1366, 768)},
                                   std::pair{QSize(1366, 768), QSize(1280, 720)},
                                   std::pair{QSize(1280, 720), QSize(1920, 1040)}}) {
        SCOPED_TRACE(to.width());
        openShell(u"/dashboard/pos"_s, from.width(), from.height());
        shell->snackBar()->showMessage(QStringLiteral("تم فتح فترة العمل ويمكنك البدء الآن."));
        shell->resize(to);
        QApplication::processEvents();
        const QWidget* bar = shell->snackBar();
        ASSERT_TRUE(bar->isVisible());
        // QRect::center() rounds down, so the doubled centre plus one is compared with the full
        // width, within 2 pixels. A bar 400 wide in 1366 starts at 483 and ends at 882; its centre
        // is 682, which gives 1365, one off.
        EXPECT_LE(std::abs(bar->geometry().center().x() * 2 + 1 - to.width()), 2) << bar->x();
        // QRect::bottom() is the last row inside the bar, hence the plus one. At a height of 768
        // the bar's lower edge must be at 744.
        EXPECT_EQ(bar->geometry().bottom() + 1, to.height() - 24);
    }
}

TEST_F(DashboardShellTest, HeaderFitsItsWidth) {
    signInAs(u"admin"_s);
    const struct {
        int width;
        bool quickActionsShown;
        int chipWidth;
    } cases[] = {{1366, true, 154}, {1260, true, 154}, {1259, true, 132}, {1119, false, 132}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        openShell(u"/dashboard/pos"_s, c.width);
        QCoreApplication::processEvents();
        EXPECT_EQ(header().reportsEntry()->isVisible(), c.quickActionsShown);
        for (HeaderNavEntry* entry : header().quickActions()) {
            EXPECT_EQ(entry->isVisible(), c.quickActionsShown);
        }
        EXPECT_TRUE(header().counterEntry()->isVisible());
        EXPECT_EQ(header().sessionChip()->width(), c.chipWidth);
        EXPECT_EQ(sidebar().width(), 204);
        // Right to left: the sidebar stands on the right, the page on its left.
        EXPECT_EQ(sidebar().geometry().right(), shell->width() - 1);
        EXPECT_LT(shell->content()->geometry().right(), sidebar().geometry().left());
    }
}

TEST_F(DashboardShellTest, OpeningAShiftFromTheHeaderEmptiesTheCounterAndGoesToIt) {
    signInAs(u"admin"_s);
    // The router starts away from the counter, so reaching "/dashboard/pos" later shows that
    // opening the shift navigated.
    ASSERT_TRUE(router().go(u"/dashboard/customers"_s));
    openShell(u"/dashboard/customers"_s);
    // Something must be typed before the shift opens, or finding the search empty afterwards would
    // prove nothing.
    container->read(posControllerProvider).setSearchQuery(u"شاي"_s);
    container->read(posControllerProvider).setCustomerLabel(u"أبو علي"_s);
    SessionChip* chip = header().sessionChip();
    EXPECT_FALSE(chip->isShiftOpen());
    EXPECT_EQ(chip->title(), u"لا توجد فترة عمل"_s);

    click(chip);
    ASSERT_NE(chip->menu(), nullptr);
    const QList<QAction*> actions = chip->menu()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.first()->text(), u"فتح فترة عمل"_s);
    actions.first()->trigger();

    // The dialog is looked up again on each try, because it may not exist yet when the menu action
    // returns.
    OpenWorkShiftDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            dialog = header().findChild<OpenWorkShiftDialog*>();
            return dialog && dialog->isVisible();
        },
        5000));
    dialog->balanceEdit()->setText(u"1000"_s);
    click(dialog->buttons()->confirmButton());

    ASSERT_TRUE(QTest::qWaitFor([&] { return location() == u"/dashboard/pos"_s; }, 5000));
    // Checked without a further wait: by the time the router is at the counter, the shift is open,
    // the search emptied and the message shown.
    ASSERT_TRUE(container->read(activeWorkShiftProvider).state().has_value());
    EXPECT_TRUE(container->read(posControllerProvider).state().searchQuery.isEmpty());
    EXPECT_TRUE(shell->snackBar()->isVisible());
    EXPECT_EQ(shell->snackBar()->text(), u"تم فتح فترة العمل الجديدة."_s);
    EXPECT_TRUE(chip->isShiftOpen());
    EXPECT_EQ(chip->userLabel(), u"مدير النظام"_s);

    // With the shift open the menu offers only closing it.
    click(chip);
    // Fetched anew after the second click, since the menu's entries depend on whether a shift is
    // open.
    ASSERT_NE(chip->menu(), nullptr);
    ASSERT_EQ(chip->menu()->actions().size(), 1);
    EXPECT_EQ(chip->menu()->actions().first()->text(), u"إغلاق فترة العمل"_s);
}

TEST_F(DashboardShellTest, HeaderActionsAUserMayNotUseStayVisibleAndDoNothing) {
    const struct {
        QString username;
        bool reports;  // "reports.access"
        bool shifts;   // "pos.access"
    } cases[] = {
        {u"admin"_s, true, true},
        {u"mansour.pos"_s, false, true},  // a cashier
        {u"karada.acc"_s, true, false},   // an accountant
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.username.toStdString());
        signInAs(c.username);
        // Needed in each round: the admin's ends on the sales reports, and the cashier's expects
        // to find the router still on customers.
        ASSERT_TRUE(router().go(u"/dashboard/customers"_s));
        openShell(u"/dashboard/customers"_s);
        ASSERT_TRUE(header().reportsEntry()->isVisible());
        click(header().reportsEntry());
        EXPECT_EQ(location(), c.reports ? u"/dashboard/sales-reports"_s : u"/dashboard/customers"_s);
        click(header().sessionChip());
        // Without "pos.access" the click makes no menu at all, rather than an empty one.
        EXPECT_EQ(header().sessionChip()->menu() != nullptr, c.shifts);
        // An open popup would otherwise still be up while the next user signs in and the next
        // shell is built.
        if (QMenu* menu = header().sessionChip()->menu()) menu->close();
    }
}

// What a user may not do is never a silent tap: the sync chip and the bell say the refusal (the
// bell still counting what waits), and entries he may not open are shown disabled, saying why.
TEST_F(DashboardShellTest, ARefusedHeaderActionSaysSo) {
    signInAs(u"mansour.pos"_s);  // a cashier: the counter and customers, no sync
    Sale waiting;
    waiting.id = u"sale-1"_s;
    waiting.invoiceNumber = u"INV-1"_s;
    waiting.createdAt = localTime(2026, 4, 19, 10);
    // Queued before the shell opens, so the bell has one job to count and the checks below can
    // tell a kept badge from one that was never set.
    container->read(offlineSyncQueueProvider).enqueueSale(waiting);
    openShell(u"/dashboard/pos"_s);
    // The queue lists a stored job on the event loop's next turn.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return header().notificationButton()->badgeText() == u"1"_s; }, 5000));

    const std::pair<const char*, QToolButton*> taps[] = {
        {"sync chip", header().syncChip()}, {"bell", header().notificationButton()}};
    for (const auto& [name, tapped] : taps) {
        SCOPED_TRACE(name);
        // Hidden before each tap; otherwise the message left by the chip would pass for the
        // bell's.
        shell->snackBar()->hide();
        click(tapped);
        EXPECT_TRUE(shell->snackBar()->isVisible());
        EXPECT_EQ(shell->snackBar()->text(), u"لا تملك صلاحية تنفيذ المزامنة."_s);
        EXPECT_EQ(header().notificationButton()->badgeText(), u"1"_s);
    }

    // The quick actions are taken by position, so this table depends on their order in the header.
    // For the cashier the counter, customers and delivery are enabled and have no tooltip; the
    // other four give the reason.
    const struct {
        HeaderNavEntry* entry;
        bool allowed;
    } entries[] = {
        {header().counterEntry(), true},
        {header().reportsEntry(), false},      // "reports.access"
        {header().quickActions()[0], false},   // expenses: "vouchers.access"
        {header().quickActions()[1], false},   // suppliers: "vouchers.access"
        {header().quickActions()[2], true},    // customers
        {header().quickActions()[3], true},    // delivery: "pos.access"
        {header().quickActions()[4], false},   // shortages: "products.access"
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry->text().toStdString());
        EXPECT_TRUE(e.entry->isVisible());
        EXPECT_EQ(e.entry->isEnabled(), e.allowed);
        EXPECT_EQ(e.entry->toolTip(),
                  e.allowed ? QString() : u"لا تملك صلاحية تنفيذ هذا الإجراء."_s);
    }
}

TEST_F(DashboardShellTest, LogoutEndsTheSessionAndLandsOnTheLoginPage) {
    signInAs(u"admin"_s);
    openShell(u"/dashboard/pos"_s);
    click(sidebar().logoutButton());
    // Both must hold at once, in whichever order they come about: the stored session is gone and
    // the router is on the login page.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !container->read(authSessionProvider).state() && location() == u"/login"_s;
        },
        15000));  // ample for the sanitizer build on a busy machine
}

}  // namespace
}  // namespace dovrel
