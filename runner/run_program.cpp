/*
 * Sets up the application, opens the main window and runs the event loop. The arguments travel
 * inside the project to the window, which starts the app while it opens. A failed Open ends the
 * program before the loop starts.
 */
#include "runner/run_program.h"

#include "runner/core/engine_project.h"
#include "runner/guarded_application.h"
#include "runner/host_window.h"
#include "runner/version_info.h"

#include <QApplication>

#include <cstdio>

namespace dovrel {

int RunProgram(int& argc, char** argv, std::vector<std::string> appArguments) {
    GuardedApplication application(argc, argv);
    // Set before the window opens, as the app names its data folder from the company and product
    // names.
    QCoreApplication::setOrganizationName(QStringLiteral(DOVREL_COMPANY_NAME));
    QCoreApplication::setApplicationName(QStringLiteral(DOVREL_PRODUCT_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(DOVREL_VERSION_TEXT));
    // The main window's own flag ends the program, not the last of the app's windows closing.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    EngineProject project = EngineProject::FromDataFolder(QStringLiteral("data"));
    project.entrypointArguments = std::move(appArguments);

    // Declared after the application, so it is destroyed first, while the application object still
    // exists.
    HostWindow window(std::move(project));
    if (!window.Open(QStringLiteral("Dovrel Pos"), QPoint(10, 10), QSize(1280, 720))) {
        // An empty StartError means the window failed, not the app.
        const QString reason =
            window.StartError().isEmpty() ? QStringLiteral("the main window could not be created")
                                          : window.StartError();
        std::fprintf(stderr, "Dovrel Pos could not start: %s\n", reason.toUtf8().constData());
        return 1;
    }
    window.SetQuitWhenClosed(true);
    QApplication::exec();
    return 0;
}

}  // namespace dovrel
