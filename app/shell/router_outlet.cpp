#include "shell/router_outlet.h"

#include "shell/app_router_provider.h"
#include "core/routing/shell_frame.h"

#include <QMetaObject>
#include <QVBoxLayout>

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
    follow(watch_.current().state());
    render();
}

void RouterOutlet::follow(const std::shared_ptr<AppRouter>& router) {
    if (router == router_) return;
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
    renderPending_ = false;
    const AppRoute* route = router_->route();
    const RouteState& state = router_->state();
    // Nowhere to go: what is shown stays.
    if (!route) return;
    if (route == shownRoute_ && state.location == shown_.location && state.extra == shown_.extra) {
        return;
    }

    QWidget* page = route->build(state);
    if (router_->inShell()) {
        if (!shell_) {
            shell_ = router_->table().shell.build();
            replaceFrame(shell_);
        }
        shell_->setContent(state.path, page);
    } else {
        shell_ = nullptr;
        replaceFrame(page);
    }
    page_ = page;
    shownRoute_ = route;
    shown_ = state;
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
