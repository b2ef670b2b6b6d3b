#include "shell/bootstrap.h"

#include "shell/desktop_scroll_behavior.h"
#include "shell/dovrel_pos_app.h"
#include "shell/shell_log.h"
#include "core/database/database_error.h"
#include "core/database/local_database_service.h"
#include "core/i18n/qt_translations.h"
#include "core/i18n/translator_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/products/application/products_providers.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/asset_pictures.h"
#include "core/widgets/wheel_follows_focus.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLockFile>
#include <QPixmap>

#include <exception>
#include <stdexcept>

namespace dovrel {

namespace {

void initializeUiBinding() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr) throw std::runtime_error("no QApplication was created");
    if (!platform().clock) setPlatform(systemPlatformServices());
}

// Two copies on one data folder would each write whole records from their own memory over the
// other's: only one may run.
std::unique_ptr<QLockFile> lockDataFolder() {
    const QString folder = platform().folders->appDataFolder();
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error("cannot create the data folder " + folder.toStdString());
    }
    auto lock =
        std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("dovrel_pos.lock")));
    // Held for the whole run: never stale by age, only when its process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

void initializeTranslations() {
    const QString store =
        QDir(platform().folders->appDataFolder()).filePath(QStringLiteral("translations.ini"));
    auto translator = std::make_unique<Translator>(store);
    translator->initialize();
    // The system's own dialogs speak the program's language too.
    if (!installQtTranslations(translator->locale())) {
        qCWarning(logShell, "Qt's own translations for \"%s\" were not found; its dialogs stay in English",
                  qUtf8Printable(translator->locale()));
    }
    setAppTranslator(std::move(translator));
}

std::unique_ptr<DovrelPosApp> startUi() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    AppTheme::applyLightTheme(*application);
    MaterialIcon::openFaces();
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(AssetPictures::find(AssetPictures::kBrand).value_or(QImage()))));
    static bool scrollInstalled = false;
    if (!scrollInstalled) {
        DesktopScrollBehavior::install(application);
        scrollInstalled = true;
    }
    WheelFollowsFocus::install(*application);
    QGuiApplication::setLayoutDirection(appTranslator().isRightToLeft() ? Qt::RightToLeft
                                                                        : Qt::LeftToRight);
    auto container = std::make_unique<ProviderContainer>();
    // The session loads first: its first load may switch the store, and nothing else should be
    // half-built while that happens.
    container->read(authSessionProvider);
    auto app = std::make_unique<DovrelPosApp>(std::move(container));
    // The counter's first page is read on a worker while the window comes up and the session
    // is confirmed.
    app->container().read(catalogPreloadProvider).readAhead();
    return app;
}

QString startFailureMessage() {
    const QString folder = platform().folders ? platform().folders->appDataFolder() : QString();
    QString where;
    if (!folder.isEmpty()) {
        where = QStringLiteral(" في المجلد «%1»").arg(QDir::toNativeSeparators(folder));
    }
    return QStringLiteral("تعذر فتح بيانات البرنامج%1. لم يُحذف شيء منها. تأكد من وجود مساحة "
                          "كافية على القرص ومن أن المجلد قابل للكتابة، ثم شغّل البرنامج من جديد. "
                          "إن تكرر ذلك فاتصل بالدعم الفني.")
        .arg(where);
}

}  // namespace

BootstrapResult bootstrap() {
    BootstrapResult result;
    try {
        initializeUiBinding();
        std::unique_ptr<QLockFile> lock = lockDataFolder();
        if (!lock) {
            result.alreadyRunning = true;
            result.error =
                QStringLiteral("Dovrel Pos يعمل بالفعل على هذا الجهاز. استخدم نافذته المفتوحة.");
            return result;
        }
        initializeTranslations();
        LocalDatabaseService::initialize();
        result.app = startUi();
        result.app->keepLock(std::move(lock));
    } catch (const ShownDatabaseError& e) {
        result.error = QString::fromUtf8(e.what());
        result.detail = result.error;
    } catch (const std::exception& e) {
        // The system's words (SQL, English) go to the log; the shop reads what it can do.
        result.detail = QString::fromUtf8(e.what());
        result.error = startFailureMessage();
    }
    return result;
}

}  // namespace dovrel
