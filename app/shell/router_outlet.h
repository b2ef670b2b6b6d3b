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
// after another) are shown once, on the next turn of the event loop. A new page is then built
// a step per turn (the shell when it is needed, the page, then both shown), so that input and
// paints are not held for the whole build; what is shown stays until the new page is whole.
class RouterOutlet final : public QWidget {
public:
    explicit RouterOutlet(ProviderContainer& container, QWidget* parent = nullptr);
    ~RouterOutlet() override;

    // The routed page (inside the shell for the shell's routes); null before any.
    QWidget* currentPage() const { return page_; }
    // What fills the outlet: the shell, or a page outside it.
    QWidget* currentFrame() const { return frame_; }

private:
    void follow(const std::shared_ptr<AppRouter>& router);
    void scheduleRender();
    void render();
    // Builds what the location needs that is not built yet, a step at a time unless `whole`;
    // true once everything is built.
    bool build(const AppRoute& route, const RouteState& state, bool whole);
    void dropBuilt();
    void replaceFrame(QWidget* frame);

    QVBoxLayout* layout_ = nullptr;
    std::shared_ptr<AppRouter> router_;
    QWidget* frame_ = nullptr;
    ShellFrame* shell_ = nullptr;
    QWidget* page_ = nullptr;
    const AppRoute* shownRoute_ = nullptr;
    RouteState shown_{};
    bool renderPending_ = false;
    // Built in an earlier turn and not shown yet; owned here until shown.
    ShellFrame* builtShell_ = nullptr;
    QWidget* builtPage_ = nullptr;
    const AppRoute* builtRoute_ = nullptr;
    RouteState built_{};
    ProviderWatch<AppRouterController> watch_;
};

}  // namespace dovrel
