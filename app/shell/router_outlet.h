#pragma once

#include "shell/app_router_controller.h"
#include "core/routing/route_state.h"
#include "core/state/provider_watch.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace dovrel {

class ShellFrame;

// Shows the page of the current router's location, and switches to each new router. A page
// whose route and location are unchanged is kept, with what the user typed into it. Changes
// that come in one burst (a sign-in resets the session, the store and the permissions one
// after another) are shown once, on the next turn of the event loop.
class RouterOutlet final : public QWidget {
public:
    explicit RouterOutlet(ProviderContainer& container, QWidget* parent = nullptr);

    // The routed page (inside the shell for the shell's routes); null before any.
    QWidget* currentPage() const { return page_; }
    // What fills the outlet: the shell, or a page outside it.
    QWidget* currentFrame() const { return frame_; }

private:
    void follow(const std::shared_ptr<AppRouter>& router);
    void scheduleRender();
    void render();
    void replaceFrame(QWidget* frame);

    QVBoxLayout* layout_ = nullptr;
    std::shared_ptr<AppRouter> router_;
    QWidget* frame_ = nullptr;
    ShellFrame* shell_ = nullptr;
    QWidget* page_ = nullptr;
    const AppRoute* shownRoute_ = nullptr;
    RouteState shown_{};
    bool renderPending_ = false;
    ProviderWatch<AppRouterController> watch_;
};

}  // namespace dovrel
