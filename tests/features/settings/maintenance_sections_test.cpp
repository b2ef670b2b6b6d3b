/*
 * Drives the updates, backup and sync sections of the settings screen through clicks on named
 * buttons, and checks the rows, messages, colours and quick cards that follow. SetUp prepares the
 * session, the update transport, the preferences and the server's answers before a test opens the
 * screen. Work started by a click may end later, so the tests wait on controller state, a widget
 * or the server's request log before they check the outcome.
 */
#include "core/config/app_config.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/button_spinner.h"
#include "core/widgets/toggle_switch.h"
#include "features/maintenance/application/maintenance_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/presentation/backup_settings_section.h"
#include "features/settings/presentation/settings_info_row.h"
#include "features/settings/presentation/settings_quick_card.h"
#include "features/settings/presentation/settings_screen.h"
#include "features/settings/presentation/settings_state_pill.h"
#include "features/settings/presentation/settings_tone_box.h"
#include "features/settings/presentation/sync_settings_section.h"
#include "features/settings/presentation/updates_settings_section.h"
#include "features/sync/application/sync_providers.h"
#include "shared/widgets/snack_bar.h"
#include "support/fake_platform_server.h"
#include "support/store_test.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Answer = test::FakePlatformServer::Answer;

// How far apart two colours stand for the eye: the ratio of their relative luminances, 1 for the
// same colour, 21 for black on white.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        // Turns a stored channel value into linear light, with a straight line near black and a
        // power curve above it: 0.5 becomes about 0.214.
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        // The weights add up to 1, so white has luminance 1 and a grey has the luminance of its
        // single channel value.
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. The 0.05
    // keeps black from dividing by zero; grey at 0.5 against white gives 1.05 / 0.264, about 3.98.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The settings screen on a real store session of a scripted server; updates come from the same
// server over plain http, which this transport allows.
class MaintenanceSectionsTest : public test::StoreTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // The server starts first because its base URL goes into the session here and into the
        // manifest address below.
        server.start();
        AuthSession session = test::realStoreSession();
        session.baseUrl = server.baseUrl();
        signIn(session);
        QTest::qWait(50);  // the store switch of the sign-in settles first
        // Replaced before the screen opens and before a test reads the update controller, so that
        // the checks go through this transport.
        container->overrideWith(updateTransportProvider, [](ProviderContainer&) {
            UpdateTransportOptions options;
            options.requireHttps = false;
            return std::make_unique<UpdateTransport>(options);
        });
        SystemPreferences preferences;
        // With automatic checks off, the updates test can expect "not yet checked" until it
        // clicks, and can later see its switch go from off to on.
        preferences.autoCheckForUpdates = false;
        ASSERT_TRUE(container->read(systemPreferencesProvider).save(preferences));
        // Build 30 is one above the running build 29, which makes this an available update. The
        // tests look only at whether the download button is enabled and never click it, so the
        // download address is not used.
        server.on(u"GET"_s, u"/latest"_s,
                  Answer::json(200, {{"latest",
                                      {{"latest_version", "1.0.29"},
                                       {"build", 30},
                                       {"notes", "تحسينات الطباعة"},
                                       {"download_url", "https://example.test/setup.exe"},
                                       {"sha256", "abc"}}}}));
        db->setMeta(AppUpdateController::manifestUrlMetaKey, server.baseUrl() + u"/latest"_s);
    }
    void TearDown() override {
        // The screen was built on the container and talks to the server, so it goes before either
        // of them. The layout direction belongs to the whole process and is put back for the tests
        // that follow.
        screen.reset();
        server.stop();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The screen has to be shown, since isVisible() is false for a child of a hidden window.
    // Opening again destroys the previous screen, and pointers got from part() with it.
    SettingsScreen& open(SettingsSection section, QSize size = {1366, 768}) {
        screen = std::make_unique<SettingsScreen>(*container);
        screen->resize(size);
        screen->show();
        screen->select(static_cast<int>(section));
        return *screen;
    }
    // Finds the widget by object name and type at any depth, hidden ones included. A missing one
    // records a failure with its name, but the test is not stopped and the null goes back to the
    // caller.
    template <typename T>
    T* part(const char* name) {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString row(const char* name) { return part<SettingsInfoRow>(name)->value(); }
    void click(const char* name) { QTest::mouseClick(part<QPushButton>(name), Qt::LeftButton); }
    // Pictures for a person to look at, when DOVREL_RENDER_DIR names a folder.
    void picture(const QString& name) {
        const QString folder = qEnvironmentVariable("DOVREL_RENDER_DIR");
        if (folder.isEmpty()) return;
        // The last size equals the default of open(), so checks after a picture see the usual
        // layout. The short wait lets the new size be laid out, and it also runs the event loop,
        // so pending work may finish here.
        for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
            screen->resize(size);
            QTest::qWait(50);
            screen->grab().save(folder + u"/"_s + name + u"_%1x%2.png"_s.arg(size.width())
                                                          .arg(size.height()));
        }
    }

    test::FakePlatformServer server;
    // Empty until open() is called; part(), row(), click() and picture() need it to be set.
    std::unique_ptr<SettingsScreen> screen;
};

TEST_F(MaintenanceSectionsTest, UpdatesSectionChecksAndOffersTheDownload) {
    open(SettingsSection::updates);
    EXPECT_EQ(row("updatesCurrentVersion"), u"1.0.28 (build 29)"_s);
    EXPECT_EQ(row("updatesLastCheck"), u"لم يتم بعد"_s);
    EXPECT_FALSE(part<QWidget>("updatesLatestVersion")->isVisible());
    EXPECT_FALSE(part<QWidget>("updatesMessage")->isVisible());
    EXPECT_FALSE(part<QProgressBar>("updatesProgress")->isVisible());
    EXPECT_FALSE(part<QPushButton>("updatesDownload")->isEnabled());
    EXPECT_FALSE(part<ToggleSwitch>("updatesAutoCheck")->isChecked());
    // Quick card 2 belongs to updates and card 3 to backup.
    EXPECT_EQ(screen->quickCard(2)->subtitle(), u"لا يوجد فحص جديد"_s);

    click("updatesCheck");
    AppUpdateController& updates = container->read(appUpdateProvider);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return updates.state().status == AppUpdateStatus::available; }, 10000));

    EXPECT_EQ(row("updatesLatestVersion"), u"1.0.29 (build 30)"_s);
    EXPECT_EQ(part<SettingsInfoRow>("updatesLatestVersion")->valueColor(), AppColors::green());
    // An exact stamp can be expected only while the clock behind the controllers stands still; the
    // same value returns for the backup and the sync.
    EXPECT_EQ(row("updatesLastCheck"), u"2026/04/19 - 10:30"_s);
    auto* message = part<SettingsToneBox>("updatesMessage");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), u"يوجد تحديث متاح للتنزيل: 1.0.29"_s);
    EXPECT_EQ(message->color(), AppColors::green());
    EXPECT_EQ(part<QLabel>("updatesNotes")->text(), u"ملاحظات الإصدار: تحسينات الطباعة"_s);
    EXPECT_TRUE(part<QPushButton>("updatesDownload")->isEnabled());
    EXPECT_EQ(screen->quickCard(2)->subtitle(), u"أحدث 1.0.29"_s);
    picture(u"updates_available"_s);

    // The switch saves the preference at once.
    ASSERT_FALSE(container->read(systemPreferencesProvider).state().autoCheckForUpdates);
    // The stored preference and the switch must both be off first, or the values read after the
    // click would prove nothing.
    ASSERT_FALSE(part<ToggleSwitch>("updatesAutoCheck")->isChecked());
    part<ToggleSwitch>("updatesAutoCheck")->click();
    EXPECT_TRUE(container->read(systemPreferencesProvider).state().autoCheckForUpdates);
    EXPECT_EQ(screen->quickCard(2)->value(), u"مفعلة"_s);
}

TEST_F(MaintenanceSectionsTest, UpdatesSectionShowsAFailedCheckInRed) {
    // Takes the place of the answer that SetUp gave for the same route, and must be set before the
    // click.
    server.on(u"GET"_s, u"/latest"_s, Answer::json(500, {{"message", "down"}}));
    open(SettingsSection::updates);
    click("updatesCheck");
    AppUpdateController& updates = container->read(appUpdateProvider);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return updates.state().status == AppUpdateStatus::failed; }, 10000));
    auto* message = part<SettingsToneBox>("updatesMessage");
    // The message gives the status code 500 and not the "down" text from the server's answer.
    EXPECT_EQ(message->text(), u"تعذر فحص التحديثات: حدث خطأ في الخادم (رمز 500)."_s);
    EXPECT_EQ(message->color(), AppColors::errorRed());
    EXPECT_FALSE(part<QPushButton>("updatesDownload")->isEnabled());
    // The check can be tried again after a failure.
    EXPECT_TRUE(part<QPushButton>("updatesCheck")->isEnabled());
}

TEST_F(MaintenanceSectionsTest, BackupSectionWritesAFileAndSaysWhere) {
    open(SettingsSection::backup);
    EXPECT_EQ(row("backupLastAt"), u"لا توجد نسخة محفوظة"_s);
    EXPECT_EQ(row("backupPath"), u"-"_s);
    EXPECT_FALSE(part<QWidget>("backupMessage")->isVisible());
    EXPECT_EQ(screen->quickCard(3)->value(), u"لم ينشأ"_s);

    auto* section = screen->findChild<BackupSettingsSection*>();
    ASSERT_NE(section, nullptr);
    // The cache key identifies the icon's content: another key while running shows that the icon
    // was swapped, and the same key at the end shows that the first one is back.
    const qint64 idleIcon = part<QPushButton>("backupCreate")->icon().cacheKey();
    // The running state is checked right after the click, before the test waits for anything, as
    // the backup could end during a wait.
    click("backupCreate");
    // While it works: a spinner in place of the icon, and no second run.
    EXPECT_TRUE(section->spinner()->isSpinning());
    EXPECT_NE(part<QPushButton>("backupCreate")->icon().cacheKey(), idleIcon);
    EXPECT_FALSE(part<QPushButton>("backupCreate")->isEnabled());
    // The arc stands out of the grey fill of the disabled button, as the icon's white does not.
    {
        QPushButton* create = part<QPushButton>("backupCreate");
        const QImage face = create->grab().toImage();
        // The fill is read from a single point, 8 pixels in from the left at half height, which
        // must stay clear of the icon and the text.
        const QColor fill = face.pixelColor(8, face.height() / 2);
        // Asks for the disabled look of the icon, since the button is disabled while the backup
        // runs.
        const QImage arc = create->icon().pixmap(create->iconSize(), QIcon::Disabled).toImage();
        double strongest = 0;
        for (int y = 0; y < arc.height(); ++y) {
            for (int x = 0; x < arc.width(); ++x) {
                const QColor c = arc.pixelColor(x, y);
                // Pixels with an alpha of 200 or less are skipped: they mix with what lies behind
                // them, so their own colour is not what is seen.
                if (c.alpha() > 200) strongest = std::max(strongest, contrast(c, fill));
            }
        }
        // One solid pixel with a ratio of 2 is enough. On a fill of luminance 0.5, white reaches
        // only 1.05 / 0.55, about 1.91, so the arc would need a luminance of 0.225 or less.
        EXPECT_GE(strongest, 2.0) << fill.name().toStdString();
        if (const QString folder = qEnvironmentVariable("DOVREL_RENDER_DIR"); !folder.isEmpty()) {
            face.save(folder + u"/backup_button_running.png"_s);
        }
    }
    picture(u"backup_running"_s);
    BackupCenterController& backups = container->read(backupCenterProvider);
    // Stops the test if no path arrives, so the optional can be read further down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backups.state().lastBackupPath.has_value(); }, 10000));
    EXPECT_FALSE(section->spinner()->isSpinning());
    EXPECT_EQ(part<QPushButton>("backupCreate")->icon().cacheKey(), idleIcon);
    EXPECT_TRUE(part<QPushButton>("backupCreate")->isEnabled());

    const QString path = *backups.state().lastBackupPath;
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(row("backupPath"), path);
    EXPECT_EQ(row("backupLastAt"), u"2026/04/19 - 10:30"_s);
    EXPECT_EQ(part<SettingsToneBox>("backupMessage")->text(), u"تم إنشاء النسخة الاحتياطية بنجاح."_s);
    // The snack bar gets a wait of its own, as its text may come after the path is set in the
    // state.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->snackBar()->text().isEmpty(); }, 2000));
    EXPECT_EQ(screen->snackBar()->text(), u"تم إنشاء النسخة في: "_s + path);
    // The card shows the day alone, while the row above also has the time.
    EXPECT_EQ(screen->quickCard(3)->value(), u"2026/04/19"_s);
    EXPECT_EQ(screen->quickCard(3)->subtitle(), u"تم إنشاء النسخة الاحتياطية بنجاح."_s);
    picture(u"backup_done"_s);
}

TEST_F(MaintenanceSectionsTest, BackupButtonNeedsThePermission) {
    // The new session needs the server's address again, and the sign-in comes before open() so
    // that the section is built for the cashier.
    AuthSession cashier = test::realStoreSession(u"mansour.pos"_s);
    cashier.baseUrl = server.baseUrl();
    signIn(cashier);
    open(SettingsSection::backup);
    EXPECT_FALSE(part<QPushButton>("backupCreate")->isEnabled());
}

TEST_F(MaintenanceSectionsTest, SyncSectionTestsTheConnectionAndRunsTheSteps) {
    server.on(u"GET"_s, u"/api/v1/me"_s, Answer::json(200, {{"user", {{"id", 7}}}}));
    server.on(u"GET"_s, u"/api/v1/sync/bootstrap"_s, Answer::json(200, {{"sync_cursor", "c-1"}}));
    server.on(u"POST"_s, u"/api/v1/sync/pull"_s, Answer::json(200, {{"sync_cursor", "c-2"}}));
    server.on(u"POST"_s, u"/api/v1/sync/push-sales"_s, Answer::json(200, {{"synced_ids", {}}}));
    open(SettingsSection::sync);
    EXPECT_EQ(row("syncBaseUrl"), server.baseUrl());
    EXPECT_EQ(row("syncSessionKind"), u"جلسة API حقيقية"_s);
    // This pointer is used again after the connection test, so the section has to update the box
    // in place and not rebuild it.
    auto* diagnostics = part<SettingsToneBox>("syncDiagnostics");
    EXPECT_EQ(diagnostics->text(), u"لم يتم فحص الاتصال بعد."_s);
    EXPECT_EQ(diagnostics->icon(), u"info"_s);
    // The note must exist exactly when developer diagnostics are on, so the check holds in both
    // configurations.
    EXPECT_EQ(screen->findChild<QLabel*>(u"syncDeveloperNote"_s) != nullptr,
              AppConfig::showDeveloperDiagnostics());

    click("syncTestConnection");
    // The icon changes from info to check_circle only on success here, so a failed connection
    // shows up as a timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return diagnostics->icon() == u"check_circle"_s; }, 10000));
    EXPECT_EQ(diagnostics->text(), u"الخادم متصل والجلسة الحالية صالحة."_s);
    EXPECT_EQ(screen->statePill()->pill().label, u"الاتصال سليم"_s);

    // Counts by exact path and ignores the method.
    const auto requestsTo = [&](const QString& path) {
        int n = 0;
        for (const auto& r : server.requests()) n += r.path == path ? 1 : 0;
        return n;
    };
    struct Step {
        const char* button;
        QString path;
    };
    const Step steps[] = {{"syncBootstrap", u"/api/v1/sync/bootstrap"_s},
                          {"syncPull", u"/api/v1/sync/pull"_s}};
    for (const Step& step : steps) {
        ASSERT_TRUE(part<QPushButton>(step.button)->isEnabled());
        click(step.button);
        // Waits first for the request to reach the server and then for the controller to finish,
        // because a logged request does not mean that its answer was handled. The next round needs
        // its button enabled again. A step that sends its request twice before the count is seen
        // at 1 fails here.
        EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(step.path) == 1; }, 10000))
            << step.button;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !container->read(syncProvider).isRunning(); }, 10000));
    }
    EXPECT_EQ(row("syncLastSync"), u"2026/04/19 - 10:30"_s);
    EXPECT_EQ(row("syncCurrentStatus"), u"جاهز"_s);
    EXPECT_EQ(part<SettingsInfoRow>("syncCurrentStatus")->valueColor(), AppColors::green());
    picture(u"sync_connected"_s);
}

TEST_F(MaintenanceSectionsTest, SyncStepsWaitForARealSession) {
    // Replaces the server session from SetUp before the screen opens. The three steps are then
    // disabled, while the connection test stays available.
    signIn(test::localDemoSession());
    open(SettingsSection::sync);
    EXPECT_EQ(row("syncSessionKind"), u"جلسة محلية"_s);
    for (const char* name : {"syncBootstrap", "syncPull", "syncPush"}) {
        EXPECT_FALSE(part<QPushButton>(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(part<QPushButton>("syncTestConnection")->isEnabled());

    // The screen is already open here, and the row is read without a wait, so it has to follow the
    // cleared session at once.
    container->read(authSessionProvider).clear();
    EXPECT_EQ(row("syncSessionKind"), u"غير مسجل"_s);
    picture(u"sync_signed_out"_s);
}

}  // namespace
}  // namespace dovrel
