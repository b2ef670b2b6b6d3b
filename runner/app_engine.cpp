/*
 * Starts the app that lives in a shared library and keeps hold of its root widget. Start loads the
 * library, looks up its main and its registrar function, runs the main and takes over the widget
 * it hands back. Each failure on that path returns no engine and a readable reason.
 */
#include "runner/app_engine.h"

#include <QFileInfo>

#include <vector>

namespace dovrel {

AppEngine::Started AppEngine::Start(const EngineProject& project, const QString& programFolder,
                                    QSize viewSize) {
    // Must stay alive until appMain returns: mainName and the argument pointers borrow its
    // strings.
    const EngineProject resolved = project.ResolvedAgainst(programFolder);
    std::unique_ptr<AppEngine> engine(new AppEngine);
    if (!QFileInfo(resolved.appLibraryPath).isFile()) {
        return {nullptr, QStringLiteral("the app library %1 is missing").arg(resolved.appLibraryPath)};
    }
    engine->library_.setFileName(resolved.appLibraryPath);
    if (!engine->library_.load()) {
        return {nullptr, QStringLiteral("cannot load the app library %1: %2")
                             .arg(resolved.appLibraryPath, engine->library_.errorString())};
    }

    const char* mainName =
        resolved.entrypoint.empty() ? DOVREL_APP_MAIN_SYMBOL : resolved.entrypoint.c_str();
    const auto appMain = reinterpret_cast<DovrelAppMainFn>(engine->library_.resolve(mainName));
    engine->registrarFor_ =
        reinterpret_cast<DovrelAppRegistrarFn>(engine->library_.resolve(DOVREL_APP_REGISTRAR_SYMBOL));
    const auto missing = [&resolved](const char* name) -> Started {
        return {nullptr, QStringLiteral("the app library %1 has no entry point %2")
                             .arg(resolved.appLibraryPath, QString::fromUtf8(name))};
    };
    // Both entry points are checked before appMain runs, so a library lacking either one is turned
    // down without its main being called.
    if (appMain == nullptr) return missing(mainName);
    if (engine->registrarFor_ == nullptr) return missing(DOVREL_APP_REGISTRAR_SYMBOL);

    std::vector<const char*> arguments;
    arguments.reserve(resolved.entrypointArguments.size());
    for (const std::string& argument : resolved.entrypointArguments) arguments.push_back(argument.c_str());
    const DovrelAppStart start{DOVREL_APP_ENTRY_ABI, static_cast<int>(arguments.size()),
                               arguments.data()};
    DovrelAppResult result{};
    const int code = appMain(&start, &result);
    // Ends the text even when the app filled the whole buffer, since fromUtf8 reads up to the
    // zero.
    result.error[sizeof(result.error) - 1] = '\0';
    // A nonzero code fails the start even if a widget came back, so that widget is deleted here.
    // With code 3 and no text the reason reads "code 3".
    if (code != 0 || result.rootWidget == nullptr) {
        delete result.rootWidget;
        QString reason = QString::fromUtf8(result.error);
        if (reason.isEmpty()) {
            reason = code != 0 ? QStringLiteral("code %1").arg(code) : QStringLiteral("no root widget");
        }
        return {nullptr, QStringLiteral("the app did not start: %1").arg(reason)};
    }

    engine->view_ = result.rootWidget;
    engine->view_->resize(viewSize);
    return {std::move(engine), QString()};
}

AppEngine::~AppEngine() {
    // Later, not now: the window may be closing from inside one of the app's own handlers.
    if (view_ != nullptr) view_->deleteLater();
}

}  // namespace dovrel
