/*
 * Turns the result of bootstrap() into a root widget for the caller, or into an error that is
 * printed to stderr and shown in a window before appMain returns.
 */
#include "shell/app_main.h"

#include "shell/bootstrap.h"
#include "shell/dovrel_pos_app.h"

#include <QMessageBox>

#include <cstdio>

namespace dovrel {

namespace {

void showStartupFailure(const QString& reason, bool alreadyRunning) {
    // The translation layer may be what failed, so this text does not come from it.
    QMessageBox box(alreadyRunning ? QMessageBox::Information : QMessageBox::Critical,
                    QStringLiteral("Dovrel Pos"),
                    alreadyRunning ? reason : QStringLiteral("تعذر تشغيل Dovrel Pos.\n\n") + reason,
                    QMessageBox::Ok);
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
}

}  // namespace

AppMainResult appMain(const QStringList&) {
    BootstrapResult started = bootstrap();
    AppMainResult result;
    if (!started.app) {
        result.error = started.error.isEmpty() ? QStringLiteral("start-up failed") : started.error;
        // The log gets the failure's own words when there are any; the window gets the text meant
        // for the user.
        std::fprintf(stderr, "Dovrel Pos: start-up failed: %s\n",
                     qPrintable(started.detail.isEmpty() ? result.error : started.detail));
        showStartupFailure(result.error, started.alreadyRunning);
        return result;
    }
    // From here the caller must delete the widget, which holds the data-folder lock until then.
    result.rootWidget = started.app.release();
    return result;
}

void* pluginRegistrar(const QString&) { return nullptr; }

}  // namespace dovrel
