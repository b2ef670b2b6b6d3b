/*
 * Follows whichever controller a provider currently has. Construction attaches to it; a matching
 * invalidated() attaches to its successor, then notifies.
 */
#include "core/state/provider_watch_link.h"

#include "core/state/controller.h"
#include "core/state/provider_container.h"

namespace dovrel {

ProviderWatchLink::ProviderWatchLink(ProviderContainer& container, QString name,
                                     std::function<Controller*()> read, std::function<void()> notify,
                                     QObject* context)
    : QObject(context), name_(std::move(name)), read_(std::move(read)), notify_(std::move(notify)) {
    connect(&container, &ProviderContainer::invalidated, this, [this](const QString& invalidated) {
        if (invalidated != name_) return;
        attach();
        notify_();
    });
    attach();
}

void ProviderWatchLink::attach() {
    // A dropped controller lives until the event loop runs, and its changed() would still be heard
    // without this.
    disconnect(changed_);
    changed_ = connect(read_(), &Controller::changed, this, [this] { notify_(); });
}

}  // namespace dovrel
