#include "shell/dovrel_pos_app.h"

#include "core/i18n/translator_provider.h"
#include "shell/router_outlet.h"
#include "core/state/provider_container.h"
#include "features/sync/application/sync_providers.h"

#include <QVBoxLayout>

namespace dovrel {

DovrelPosApp::DovrelPosApp(std::unique_ptr<ProviderContainer> container, QWidget* parent)
    : QWidget(parent), container_(std::move(container)) {
    setObjectName(QStringLiteral("dovrelPosApp"));
    Translator& translator = *container_->read(translatorProvider);
    setWindowTitle(translator.tr(QStringLiteral("app.name")));
    setLayoutDirection(translator.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    setAutoFillBackground(true);
    setMinimumSize(kLeastSize);

    outlet_ = new RouterOutlet(*container_, this);
    // Every sign-in and session restore from here on is followed by a first sync.
    container_->read(syncBootstrapLinkProvider);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outlet_);
}

DovrelPosApp::~DovrelPosApp() {
    // Screens go first: they may still read the container while they are torn down.
    delete outlet_;
    outlet_ = nullptr;
}

void DovrelPosApp::keepLock(std::unique_ptr<QLockFile> lock) { lock_ = std::move(lock); }

QWidget* DovrelPosApp::currentPage() const { return outlet_->currentPage(); }

}  // namespace dovrel
