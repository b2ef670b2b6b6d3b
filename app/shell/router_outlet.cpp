/*
 * Turns router changes into widgets on screen. A new router or location only schedules a render;
 * render() then calls build() one step per event-loop turn until everything is ready, and swaps
 * the result in. Half-built widgets stay in builtShell_ and builtPage_ until they are shown, which
 * is when ownership passes to the widget tree.
 */
#include "shell/router_outlet.h"

#include "shell/app_router_provider.h"
#include "core/routing/shell_frame.h"

#include <QMetaObject>
#include <QVBoxLayout>

#include <utility>

namespace dovrel {

RouterOutlet::RouterOutlet(ProviderContainer& container, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("routerOutlet"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    watch_ = ProviderWatch<AppRouterController>(container, appRouterProvider, this,
                                                [this](AppRouterController& c) {
                                                    follow(c.state());
                                                    scheduleRender();
                                                });
    // Sets router_, which the lines below dereference.
    follow(watch_.current().state());
    // The first page is there before the window shows.
    if (const AppRoute* route = router_->route()) build(*route, router_->state(), true);
    // Everything was built whole just above, so this shows it at once; without a route it returns
    // and the outlet stays empty.
    render();
}

// Widgets built but not shown are not in the outlet's layout yet, so they are deleted by hand.
RouterOutlet::~RouterOutlet() {
    delete builtShell_;
    delete builtPage_;
}

void RouterOutlet::follow(const std::shared_ptr<AppRouter>& router) {
    if (router == router_) return;
    // Without this the old router's location changes would go on scheduling renders.
    if (router_) disconnect(router_.get(), nullptr, this, nullptr);
    router_ = router;
    connect(router_.get(), &AppRouter::locationChanged, this, &RouterOutlet::scheduleRender);
}

void RouterOutlet::scheduleRender() {
    if (renderPending_) return;
    renderPending_ = true;
    QMetaObject::invokeMethod(this, &RouterOutlet::render, Qt::QueuedConnection);
}

void RouterOutlet::render() {
    // Cleared first, or the scheduleRender() call below would return without queueing the next
    // step.
    renderPending_ = false;
    const AppRoute* route = router_->route();
    const RouteState& state = router_->state();
    // Nowhere to go: what is shown stays.
    if (!route) return;
    // Back where the user already is, for example from A to B and back to A before B was whole:
    // B's parts are dropped and A stays untouched.
    if (route == shownRoute_ && state.location == shown_.location && state.extra == shown_.extra) {
        dropBuilt();
        return;
    }
    if (!build(*route, state, false)) {
        scheduleRender();
        return;
    }

    // Taken out of builtPage_, so neither dropBuilt() nor the destructor deletes a page on show.
    QWidget* page = std::exchange(builtPage_, nullptr);
    if (router_->inShell()) {
        if (!shell_) {
            shell_ = std::exchange(builtShell_, nullptr);
            replaceFrame(shell_);
        }
        shell_->setContent(state.path, page);
    } else {
        // replaceFrame() deletes the old shell later, so the pointer must not survive; the next
        // shell route builds a fresh one.
        shell_ = nullptr;
        replaceFrame(page);
    }
    page_ = page;
    shownRoute_ = route;
    shown_ = state;
}

// When not `whole`, each step ends in false. Entering the shell takes three renders: one for the
// shell, one for the page, and one that finds both and returns true.
bool RouterOutlet::build(const AppRoute& route, const RouteState& state, bool whole) {
    const bool inShell = router_->inShell();
    if (!inShell && builtShell_) {
        builtShell_->deleteLater();
        builtShell_ = nullptr;
    }
    if (inShell && !shell_ && !builtShell_) {
        builtShell_ = router_->table().shell.build();
        if (!whole) return false;
    }
    // A page built for a location left meanwhile is not shown.
    if (builtPage_ && (builtRoute_ != &route || built_.location != state.location ||
                       built_.extra != state.extra)) {
        builtPage_->deleteLater();
        builtPage_ = nullptr;
    }
    if (!builtPage_) {
        builtPage_ = route.build(state);
        builtRoute_ = &route;
        built_ = state;
        if (!whole) return false;
    }
    return true;
}

void RouterOutlet::dropBuilt() {
    if (builtShell_) builtShell_->deleteLater();
    if (builtPage_) builtPage_->deleteLater();
    builtShell_ = nullptr;
    builtPage_ = nullptr;
}

void RouterOutlet::replaceFrame(QWidget* frame) {
    if (frame_) {
        // Later: the old page may be the one whose action led here.
        frame_->hide();
        layout_->removeWidget(frame_);
        frame_->deleteLater();
    }
    frame_ = frame;
    frame->setParent(this);
    layout_->addWidget(frame);
    frame->show();
}

}  // namespace dovrel
