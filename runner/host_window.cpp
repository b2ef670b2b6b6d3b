#include "runner/host_window.h"

#include "runner/core/native_plugins.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace dovrel {

HostWindow::HostWindow(EngineProject project)
    : project_(std::move(project)) {}

HostWindow::~HostWindow() { engine_.reset(); }

bool HostWindow::OnWindowCreated() {
    if (!Win32Window::OnWindowCreated()) return false;
    const QRect client = ClientArea();
    engine_.reset();
    AppEngine::Started started = AppEngine::Start(project_, QCoreApplication::applicationDirPath(), client.size());
    startError_ = started.error;
    engine_ = std::move(started.engine);
    if (engine_ == nullptr) return false;

    RegisterNativePlugins(engine_->RegistrarLookup(), PrintingPluginRegistrations());
    AttachContent(engine_->View());
    // Shown on the next turn of the event loop, after the content's pending layout; queued
    // before the repaint request so the window appears with a laid-out first frame.
    QMetaObject::invokeMethod(
        this, [this] { if (engine_ != nullptr) Show(); }, Qt::QueuedConnection);
    engine_->View()->update();
    return true;
}

void HostWindow::OnWindowDestroyed() {
    engine_.reset();
    Win32Window::OnWindowDestroyed();
}

}  // namespace dovrel
