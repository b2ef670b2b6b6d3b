#pragma once

#include "app_entry.h"
#include "runner/core/engine_project.h"

#include <QLibrary>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

namespace dovrel {

// The running app: its library, loaded from the project's path, and the root widget its main
// gave. The library stays loaded for the rest of the process: objects the app made (resources,
// fonts, event filters) may outlive the root widget.
class AppEngine {
public:
    struct Started {
        std::unique_ptr<AppEngine> engine;  // null when the app could not be started
        QString error;                      // why, when it could not
    };

    // Loads the app library (relative paths against programFolder), runs its main with the
    // project's arguments and sizes the root widget to viewSize.
    static Started Start(const EngineProject& project, const QString& programFolder, QSize viewSize);

    ~AppEngine();
    AppEngine(const AppEngine&) = delete;
    AppEngine& operator=(const AppEngine&) = delete;

    // The app's root widget; null once something else deleted it.
    QWidget* View() const { return view_; }
    DovrelAppRegistrarFn RegistrarLookup() const { return registrarFor_; }

private:
    AppEngine() = default;

    QLibrary library_;
    DovrelAppRegistrarFn registrarFor_ = nullptr;
    QPointer<QWidget> view_;
};

}  // namespace dovrel
