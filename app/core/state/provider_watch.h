#pragma once

#include "core/state/controller.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/state/provider_watch_link.h"

#include <QPointer>

#include <functional>
#include <type_traits>
#include <utility>

namespace dovrel {

// What a screen keeps to follow a provider: onChange runs with the current controller whenever it
// emits changed(), and whenever the provider is invalidated. On invalidation the watch reads the
// provider again at once (building the fresh controller) and follows that one; the dropped one is
// no longer heard. The watch ends when its context is destroyed or the handle is, whichever comes
// first. Between turns of the event loop use current(), never a kept pointer. The container must
// outlive the handle.
template <typename T>
class ProviderWatch {
    static_assert(std::is_base_of_v<Controller, T>, "only controllers can be watched");

public:
    ProviderWatch() = default;

    ProviderWatch(ProviderContainer& container, const Provider<T>& provider, QObject* context,
                  std::function<void(T&)> onChange)
        : container_(&container), provider_(&provider) {
        Q_ASSERT(context);
        link_ = new ProviderWatchLink(
            container, provider.name(), [&container, &provider] { return &container.read(provider); },
            [&container, &provider, onChange = std::move(onChange)] {
                onChange(container.read(provider));
            },
            context);
    }

    ~ProviderWatch() { delete link_.data(); }

    ProviderWatch(const ProviderWatch&) = delete;
    ProviderWatch& operator=(const ProviderWatch&) = delete;

    ProviderWatch(ProviderWatch&& other) noexcept
        : container_(std::exchange(other.container_, nullptr)),
          provider_(std::exchange(other.provider_, nullptr)),
          link_(std::exchange(other.link_, nullptr)) {}

    ProviderWatch& operator=(ProviderWatch&& other) noexcept {
        if (this != &other) {
            delete link_.data();
            container_ = std::exchange(other.container_, nullptr);
            provider_ = std::exchange(other.provider_, nullptr);
            link_ = std::exchange(other.link_, nullptr);
        }
        return *this;
    }

    T& current() const { return container_->read(*provider_); }

private:
    ProviderContainer* container_ = nullptr;
    const Provider<T>* provider_ = nullptr;
    QPointer<ProviderWatchLink> link_;
};

}  // namespace dovrel
