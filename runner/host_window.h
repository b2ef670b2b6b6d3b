#pragma once

#include "runner/app_engine.h"
#include "runner/core/engine_project.h"
#include "runner/win32_window.h"

#include <QString>

#include <memory>

namespace dovrel {

// The main window hosting the app: once the window exists it starts the app from the project,
// registers the native plug-ins, takes the app's root widget as its content and shows itself
// when that content has been laid out.
class HostWindow : public Win32Window {
public:
    explicit HostWindow(EngineProject project);
    ~HostWindow() override;

    // Why the app could not be started; empty when it was.
    const QString& StartError() const { return startError_; }

protected:
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    EngineProject project_;
    QString startError_;
    std::unique_ptr<AppEngine> engine_;
};

}  // namespace dovrel
