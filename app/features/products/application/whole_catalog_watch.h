#pragma once

#include "core/state/provider_watch.h"
#include "features/products/application/catalog_preload.h"

#include <QObject>

#include <functional>
#include <utility>

namespace dovrel {

// A view of the catalog's owners that follows them only once the catalog is whole; until then
// the view shows what the preload holds. onChange runs when either changes. The owners may be
// built again while they are being built (the store's session loaded on the way): meanwhile
// nothing is heard.
template <typename T>
class WholeCatalogWatch {
public:
    WholeCatalogWatch(ProviderContainer& container, const Provider<CatalogPreload>& preload,
                      const Provider<T>& provider, QObject* context, std::function<void()> onChange)
        : container_(container),
          provider_(provider),
          context_(context),
          onChange_(std::move(onChange)),
          preload_(container, preload, context, [this](CatalogPreload&) { follow(); }) {}
    WholeCatalogWatch(const WholeCatalogWatch&) = delete;
    WholeCatalogWatch& operator=(const WholeCatalogWatch&) = delete;

    // Follows the owners if the catalog is whole, then runs onChange.
    void follow() {
        if (!following_ && !starting_ && preload_.current().whole()) {
            starting_ = true;
            ProviderWatch<T> watched(container_, provider_, context_, [this](T&) {
                if (!starting_) onChange_();
            });
            watched_ = std::move(watched);
            starting_ = false;
            following_ = true;
        }
        if (!starting_) onChange_();
    }
    bool following() const { return following_; }
    // Only while following.
    T& current() const { return watched_.current(); }
    CatalogPreload& preload() const { return preload_.current(); }

private:
    ProviderContainer& container_;
    const Provider<T>& provider_;
    QObject* context_;
    std::function<void()> onChange_;
    ProviderWatch<CatalogPreload> preload_;
    bool following_ = false;
    bool starting_ = false;
    ProviderWatch<T> watched_;
};

}  // namespace dovrel
