#include "shell/bootstrap.h"

#include "shell/desktop_scroll_behavior.h"
#include "shell/dovrel_pos_app.h"
#include "core/database/local_database_service.h"
#include "core/i18n/translator_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_session_provider.h"
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>

#include <exception>

namespace dovrel {

namespace {

void initializeUiBinding() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr) throw std::runtime_error("no QApplication was created");
    if (!platform().clock) setPlatform(systemPlatformServices());
}

void initializeTranslations() {
    const QString store =
        QDir(platform().folders->appDataFolder()).filePath(QStringLiteral("translations.ini"));
    auto translator = std::make_unique<Translator>(store);
    translator->initialize();
    setAppTranslator(std::move(translator));
}

std::unique_ptr<DovrelPosApp> startUi() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    AppTheme::applyLightTheme(*app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/branding/icondovrel.png")));
    static bool scrollInstalled = false;
    if (!scrollInstalled) {
        DesktopScrollBehavior::install(app);
        scrollInstalled = true;
    }
    QGuiApplication::setLayoutDirection(appTranslator().isRightToLeft() ? Qt::RightToLeft
                                                                        : Qt::LeftToRight);
    auto container = std::make_unique<ProviderContainer>();
    // The session loads first: its first load may switch the store, and nothing else should be
    // half-built while that happens.
    container->read(authSessionProvider);
    return std::make_unique<DovrelPosApp>(std::move(container));
}

}  // namespace

BootstrapResult bootstrap() {
    BootstrapResult result;
    try {
        initializeUiBinding();
        initializeTranslations();
        LocalDatabaseService::initialize();
        result.app = startUi();
    } catch (const std::exception& e) {
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

}  // namespace dovrel
