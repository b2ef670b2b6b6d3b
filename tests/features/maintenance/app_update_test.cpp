/*
 * Drives the program's own update from the check of a release manifest to the start of the
 * downloaded installer, against a local HTTPS server with a certificate made for the test. A test
 * publishes a manifest, which also stores its address in the database, then runs check() and
 * download() and reads the controller's state. The download acts on the release the last check
 * found, so check() has to come first. Transport, shell and preferences are set before the
 * controller is first read, since that first use may itself start a check.
 */
#include "features/maintenance/application/maintenance_providers.h"
#include "features/maintenance/update_server.h"
#include "support/await_task.h"
#include "support/store_test.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <functional>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

const QString kManifestPath = u"/api/app-updates/windows/latest"_s;
const QString kInstallerPath = u"/files/setup.exe"_s;
// The saved file is named after the published version and build, 1.0.29 and 30, and not after the
// setup.exe in the download address.
const QString kInstallerName = u"DOVREL_POS_1.0.29_30.exe"_s;

// toHex() gives lower-case digits, which is why one test turns them to upper case to cover the
// other form.
QString sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The fixture program, padded past the smallest size an installer may have.
QByteArray runnableInstaller() {
    // The fixture is looked up beside the test binary. If it cannot be opened the result is empty,
    // which the test that runs the installer checks for at its start.
    QFile fixture(QCoreApplication::applicationDirPath() + u"/update_installer_fixture"_s);
    if (!fixture.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = fixture.readAll();
    // The zeros go at the end, so the program's own first bytes stay in place and the file can
    // still be started.
    bytes.append(QByteArray(1536 * 1024, '\0'));
    return bytes;
}

// Stands in for a system that will not start the file, so that a download which passes its checks
// still fails at the last step.
class RefusingShell final : public Shell {
public:
    bool openUrl(const QUrl&) override { return false; }
    bool startFile(const QString&) override { return false; }
};

class AppUpdateTest : public StoreTest {
protected:
    AppUpdateTest() {
        QDir().mkpath(env.path(u"tls"_s));
        certificate = TestCertificate::make(env.path(u"tls"_s));
        https = std::make_unique<UpdateServer>(&certificate);
        https->start();
        useTransport(true);
        // Automatic checks are off by default here. Otherwise the first read of the controller
        // would send a request of its own and upset the tests that count requests or expect a
        // certain state.
        SystemPreferences preferences;
        preferences.autoCheckForUpdates = false;
        (void)container->read(systemPreferencesProvider).save(preferences);
        installer = runnableInstaller();
        https->serveFile(kInstallerPath, installer);
    }

    // The transport trusts the test's certificate only.
    void useTransport(bool requireHttps) {
        // The transport is built when the container asks for it, so a test that wants plain http
        // has to call this again before its first check.
        container->overrideWith(updateTransportProvider, [this, requireHttps](ProviderContainer&) {
            UpdateTransportOptions options;
            options.requireHttps = requireHttps;
            options.extraCaCertificates = {certificate.certificate};
            return std::make_unique<UpdateTransport>(options);
        });
    }

    // Without a digest the sha256 field is left out altogether, which differs from a blank one. An
    // empty downloadUrl means the installer on the same server; a test passes another address to
    // split manifest and installer between servers.
    void publish(UpdateServer& server, const QString& version, int build,
                 const std::optional<QString>& digest, const QString& downloadUrl = QString()) {
        Json latest = {{"latest_version", version.toStdString()},
                       {"build", build},
                       {"notes", "تحسينات"},
                       {"download_url",
                        (downloadUrl.isEmpty() ? server.url(kInstallerPath) : downloadUrl)
                            .toStdString()}};
        if (digest) latest["sha256"] = digest->toStdString();
        server.serveJson(kManifestPath, {{"data", {{"latest", latest}}}});
        // The controller finds the manifest through this stored address, so publishing on another
        // server also redirects the next check.
        db->setMeta(AppUpdateController::manifestUrlMetaKey, server.url(kManifestPath));
    }

    AppUpdateController& updates() { return container->read(appUpdateProvider); }
    void check(bool silent = false) { awaitTask(updates().checkForUpdates(silent)); }
    // Gives the path of the started installer, or nothing when the download failed or was
    // cancelled; the reason is then in the state.
    std::optional<QString> download() { return awaitTask(updates().downloadAndLaunchInstaller()); }

    QString downloads() const { return env.appDataFolder() + u"/downloads"_s; }
    // entryList sorts by name, so the result can be compared with a fixed list. Folders are left
    // out.
    QStringList downloadedFiles() const {
        return QDir(downloads()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    // The server is given a pointer to the certificate. Members are destroyed in reverse order, so
    // the certificate, declared first, outlives it.
    TestCertificate certificate;
    std::unique_ptr<UpdateServer> https;
    QByteArray installer;
};

TEST_F(AppUpdateTest, CheckTellsNewerFromCurrentReleases) {
    struct Case {
        QString version;
        int build;
        AppUpdateStatus status;
        QString message;
    };
    const Case cases[] = {
        {u"1.0.29"_s, 30, AppUpdateStatus::available, u"يوجد تحديث متاح للتنزيل: 1.0.29"_s},
        {u"1.0.28"_s, 29, AppUpdateStatus::upToDate, u"أنت تستخدم أحدث إصدار متاح حاليًا."_s},
    };
    for (const Case& c : cases) {
        // The digest "abc" matches no file, yet the check accepts it: the checksum is compared
        // only once an installer has been downloaded.
        publish(*https, c.version, c.build, u"abc"_s);
        check();
        const AppUpdateState& s = updates().state();
        EXPECT_EQ(s.status, c.status) << c.version.toStdString();
        EXPECT_EQ(s.message, c.message);
        // The release is kept even when it is not newer than the running program.
        ASSERT_TRUE(s.latestRelease.has_value());
        EXPECT_EQ(s.latestRelease->buildNumber, c.build);
        EXPECT_EQ(s.lastCheckedAt, env.clock().now());
    }
    // A plain client: no token and no store headers.
    EXPECT_FALSE(https->anyRequestHad(u"Authorization"_s));
    EXPECT_FALSE(https->anyRequestHad(u"X-Store-Code"_s));
}

TEST_F(AppUpdateTest, ManifestWithoutDownloadAddressFailsTheCheck) {
    // Written by hand because publish() always fills in a download address, the very field this
    // manifest lacks.
    https->serveJson(kManifestPath, {{"latest", {{"latest_version", "9.0.0"}}}});
    db->setMeta(AppUpdateController::manifestUrlMetaKey, https->url(kManifestPath));
    check();
    EXPECT_EQ(updates().state().status, AppUpdateStatus::failed);
    EXPECT_EQ(updates().state().message,
              u"تعذر فحص التحديثات: استجابة التحديث الحالية غير مكتملة."_s);
    // A failed check counts as a check too, so its time is recorded.
    EXPECT_EQ(updates().state().lastCheckedAt, env.clock().now());
}

TEST_F(AppUpdateTest, PlainHttpIsRefusedWhenHttpsIsRequired) {
    // Made without a certificate, so this server speaks plain http.
    UpdateServer http;
    http.start();
    publish(http, u"1.0.29"_s, 30, sha256(installer));
    check();
    EXPECT_EQ(updates().state().status, AppUpdateStatus::failed);
    EXPECT_EQ(updates().state().message,
              u"تعذر فحص التحديثات: "_s + UpdateTransport::httpsRequiredMessage);
    // No request arrived, so the address was refused before anything was sent.
    EXPECT_EQ(http.requestCount(kManifestPath), 0);

    // A manifest over https that names an installer over http.
    publish(*https, u"1.0.29"_s, 30, sha256(installer), http.url(kInstallerPath));
    check();
    // The check does not judge the installer's address. The release is offered, and the refusal
    // comes when the download starts.
    ASSERT_EQ(updates().state().status, AppUpdateStatus::available);
    EXPECT_EQ(download(), std::nullopt);
    EXPECT_EQ(updates().state().message,
              u"تعذر تنزيل التحديث الحالي: "_s + UpdateTransport::httpsRequiredMessage);
    EXPECT_EQ(http.requestCount(kInstallerPath), 0);
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(AppUpdateTest, PlainHttpServesWhereHttpsIsNotRequired) {
    UpdateServer http;
    http.start();
    publish(http, u"1.0.29"_s, 30, sha256(installer));
    // publish() does not touch the controller, so the transport is still replaced before check()
    // reads it for the first time.
    useTransport(false);
    check();
    EXPECT_EQ(updates().state().status, AppUpdateStatus::available);
}

TEST_F(AppUpdateTest, VerifiedInstallerDownloadsWithProgressAndStarts) {
    ASSERT_GT(installer.size(), 1024 * 1024) << "the installer fixture was not built";
    // The real shell replaces the recording one, because this test wants the installer to run.
    platform().shell = std::make_shared<SystemShell>();
    // Sent in paced chunks, as over a real line, so progress is reported on the way.
    https->serveFile(kInstallerPath, installer, 5ms);
    // Upper-case hexadecimal matches too.
    publish(*https, u"1.0.29"_s, 30, sha256(installer).toUpper());
    check();
    // Collects the progress at each change of state while the download is on. Changes in other
    // states are skipped, so the final 1.0 of the ready state does not count as reported on the
    // way.
    QList<double> progress;
    QObject::connect(&updates(), &Controller::changed, [&] {
        if (updates().state().status == AppUpdateStatus::downloading) {
            progress << updates().state().downloadProgress;
        }
    });

    const std::optional<QString> started = download();

    const QString path = downloads() + u"/"_s + kInstallerName;
    EXPECT_EQ(started, path);
    const AppUpdateState& s = updates().state();
    EXPECT_EQ(s.status, AppUpdateStatus::ready);
    EXPECT_EQ(s.downloadProgress, 1.0);
    EXPECT_EQ(s.downloadedInstallerPath, path);
    EXPECT_EQ(s.message, u"تم تنزيل ملف التحديث وفتحه. أغلق البرنامج الحالي عند بدء التثبيت "
                         u"لإكمال التحديث."_s);
    ASSERT_FALSE(progress.isEmpty());
    // At least one value must lie strictly between 0 and 1. A download that reported just 0 and
    // then 1 would pass the sort check below but fail here.
    EXPECT_TRUE(std::any_of(progress.cbegin(), progress.cend(),
                            [](double p) { return p > 0.0 && p < 1.0; }));
    EXPECT_TRUE(std::is_sorted(progress.cbegin(), progress.cend()));
    // The program itself ran the file, which leaves its mark beside it; wait for that before
    // listing the folder, or the list depends on how fast the installer started.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path + u".started"_s); }, 10000));
    EXPECT_EQ(downloadedFiles(), (QStringList{kInstallerName, kInstallerName + u".started"_s}));
}

TEST_F(AppUpdateTest, InstallerThatFailsACheckIsDeleted) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QString> digest;
        QString error;
    };
    // The digest in the table is taken from the shortened bytes themselves, so the size is the one
    // thing wrong. The file of 'x' bytes is built the same way: large enough and with a matching
    // digest, but no program.
    const QByteArray tooSmall = installer.left(4096);
    const QByteArray notAProgram(1536 * 1024, 'x');
    const QString checksum = u"ملف التحديث الذي تم تنزيله لا يطابق البصمة الرسمية للإصدار."_s;
    const Case cases[] = {
        {"wrong checksum", installer, sha256("something else"), checksum},
        {"no checksum", installer, std::nullopt, checksum},
        {"blank checksum", installer, u" "_s, checksum},
        {"too small", tooSmall, sha256(tooSmall),
         u"ملف التحديث الذي تم تنزيله ناقص أو تالف."_s},
        {"not a program", notAProgram, sha256(notAProgram),
         u"ملف التحديث الذي تم تنزيله ليس ملف تثبيت صالح لهذا النظام."_s},
    };
    for (const Case& c : cases) {
        https->serveFile(kInstallerPath, c.bytes);
        publish(*https, u"1.0.29"_s, 30, c.digest);
        // Each round needs a new check: the failure before it left mayDownload() false, though the
        // release itself is still known.
        check();
        EXPECT_EQ(download(), std::nullopt) << c.name;
        const AppUpdateState& s = updates().state();
        EXPECT_EQ(s.status, AppUpdateStatus::failed) << c.name;
        EXPECT_EQ(s.message, u"تعذر تنزيل التحديث الحالي: "_s + c.error) << c.name;
        EXPECT_TRUE(s.latestRelease.has_value());
        EXPECT_FALSE(s.mayDownload());
        EXPECT_TRUE(downloadedFiles().isEmpty()) << c.name;
    }
    // None of the rejected files reached the shell, which notes what it is asked to start.
    EXPECT_TRUE(env.shell().startedFiles.isEmpty());
}

TEST_F(AppUpdateTest, CancelledDownloadLeavesNoFile) {
    // A pause of 40 ms between chunks keeps the download running long enough to be cancelled in
    // the middle.
    https->serveFile(kInstallerPath, installer, 40ms);
    publish(*https, u"1.0.29"_s, 30, sha256(installer));
    check();
    // The task is kept instead of awaited, so the test can act while the download is under way.
    QCoro::Task<std::optional<QString>> running = updates().downloadAndLaunchInstaller();
    // Progress above zero means that part of the file has arrived, so the cancel below has
    // something to clear away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return updates().state().downloadProgress > 0.0; }, 10000));
    EXPECT_EQ(updates().state().status, AppUpdateStatus::downloading);

    updates().cancelDownload();

    // Waiting for the task to end comes before the look at the folder, as the download may still
    // be winding up when cancelDownload() returns.
    EXPECT_EQ(awaitTask(std::move(running)), std::nullopt);
    const AppUpdateState& s = updates().state();
    // A cancel is no failure: the release goes back to being available and can be downloaded
    // again.
    EXPECT_EQ(s.status, AppUpdateStatus::available);
    EXPECT_EQ(s.message, u"تم إلغاء تنزيل التحديث."_s);
    EXPECT_EQ(s.downloadProgress, 0.0);
    // Lists folders as well as files, so a leftover of either kind would show.
    EXPECT_TRUE(QDir(downloads()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(env.shell().startedFiles.isEmpty());
}

// A transfer that fails is said in Arabic and leaves no partial file.
TEST_F(AppUpdateTest, FailedTransferLeavesNoPartialFile) {
    const struct {
        const char* name;
        // A function and not a direct call, because both cases serve the same path. Run up front,
        // the second would replace the first before its round began.
        std::function<void()> serve;
        QString error;
    } cases[] = {
        {"refused", [&] { https->serveStatus(kInstallerPath, 404); },
         u"رفض الخادم الطلب (رمز 404)."_s},
        {"dropped half-way", [&] { https->serveDroppedFile(kInstallerPath, installer, 256 * 1024); },
         u"انقطع الاتصال بالخادم قبل اكتمال الرد."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.serve();
        publish(*https, u"1.0.29"_s, 30, sha256(installer));
        check();
        EXPECT_EQ(download(), std::nullopt);
        EXPECT_EQ(updates().state().status, AppUpdateStatus::failed);
        EXPECT_EQ(updates().state().message, u"تعذر تنزيل التحديث الحالي: "_s + c.error);
        EXPECT_TRUE(QDir(downloads()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
}

TEST_F(AppUpdateTest, InstallerThatCannotStartEndsFailed) {
    platform().shell = std::make_shared<RefusingShell>();
    publish(*https, u"1.0.29"_s, 30, sha256(installer));
    check();
    EXPECT_EQ(download(), std::nullopt);
    EXPECT_EQ(updates().state().status, AppUpdateStatus::failed);
    EXPECT_EQ(updates().state().message, u"تعذر تنزيل التحديث الحالي: تعذر تشغيل ملف التحديث."_s);
    // The file was downloaded and passed its checks, but the path is not offered in the state
    // because the installer never started.
    EXPECT_EQ(updates().state().downloadedInstallerPath, std::nullopt);
}

// No check has run, so there is no release to fetch. The message stands alone, without the prefix
// that other download failures carry.
TEST_F(AppUpdateTest, DownloadWithoutAReleaseFails) {
    EXPECT_EQ(download(), std::nullopt);
    EXPECT_EQ(updates().state().status, AppUpdateStatus::failed);
    EXPECT_EQ(updates().state().message, u"لا توجد حزمة تحديث جاهزة للتنزيل حاليًا."_s);
}

TEST_F(AppUpdateTest, SilentCheckThatFailsKeepsTheMessage) {
    publish(*https, u"1.0.29"_s, 30, u"abc"_s);
    check();
    const std::optional<QString> before = updates().state().message;
    https->serveStatus(kManifestPath, 500);
    // Moves the clock on, so that the time of the second check can be told from that of the first.
    env.clock().advance(60s);

    check(true);

    EXPECT_EQ(updates().state().status, AppUpdateStatus::failed);
    // A silent check changes the status and the time but leaves the text the user last saw, along
    // with the release found earlier.
    EXPECT_EQ(updates().state().message, before);
    EXPECT_EQ(updates().state().lastCheckedAt, env.clock().now());
    EXPECT_TRUE(updates().state().latestRelease.has_value());
}

TEST_F(AppUpdateTest, FirstUseChecksSilentlyWhenThePreferenceIsOn) {
    publish(*https, u"1.0.29"_s, 30, u"abc"_s);
    SystemPreferences preferences = container->read(systemPreferencesProvider).state();
    // Saved before updates() is called, because building the controller is what sets off the
    // check.
    preferences.autoCheckForUpdates = true;
    (void)container->read(systemPreferencesProvider).save(preferences);

    AppUpdateController& controller = updates();
    // Still idle right after the first read: the check runs later, from the event loop, which the
    // wait below turns.
    EXPECT_EQ(controller.state().status, AppUpdateStatus::idle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.state().lastCheckedAt.has_value(); }, 10000));
    EXPECT_EQ(controller.state().status, AppUpdateStatus::available);
    EXPECT_EQ(https->requestCount(kManifestPath), 1);

    // Switched on again after a check of this run: no second check.
    controller.syncWithPreferences(preferences);
    // A request that should not come can only be shown by giving it time to arrive before
    // counting.
    QTest::qWait(200);
    EXPECT_EQ(https->requestCount(kManifestPath), 1);
}

}  // namespace
}  // namespace dovrel::test
