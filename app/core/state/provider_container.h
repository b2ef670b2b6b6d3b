#pragma once

#include "core/state/provider.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace dovrel {

// Holds the program's controllers and services, one instance per provider, built on first read.
// UI thread only.
class ProviderContainer : public QObject {
    Q_OBJECT
public:
    explicit ProviderContainer(QObject* parent = nullptr);
    // Destroys what it still holds at once, the most recently built first.
    ~ProviderContainer() override;

    // The provider's instance, built on first use. A factory may read other providers; reading
    // one that is still being built throws ProviderCycleError.
    template <typename T>
    T& read(const Provider<T>& provider);

    template <typename T>
    bool exists(const Provider<T>& provider) const {
        return find(provider.name(), &provider) != nullptr;
    }

    // Drops the instance and emits invalidated(); the next read builds a fresh one. The old
    // instance is deleted when control returns to the event loop, so a controller may invalidate
    // its own provider from one of its slots.
    template <typename T>
    void invalidate(const Provider<T>& provider) {
        if (find(provider.name(), &provider)) drop({provider.name()});
    }

    // Replaces the provider's factory, for tests. Only while the provider has no instance.
    template <typename T>
    void overrideWith(const Provider<T>& provider, typename Provider<T>::Factory factory) {
        checkOverridable(provider.name(), &provider);
        overrides_.insert(provider.name(), Override{&provider, std::move(factory)});
    }

    // Makes the provider store-scoped here, as if it had been declared with ProviderScope::Store.
    template <typename T>
    void registerStoreScoped(const Provider<T>& provider) {
        storeScoped_.insert(provider.name());
    }

    // The store-scope switch: drops every store-scoped instance in one synchronous step. All of
    // them are detached before the first invalidated() goes out, so whatever a listener rebuilds
    // reads only fresh instances; the old ones are deleted later, dependents first.
    void refreshTenantScopedProviders();

Q_SIGNALS:
    void invalidated(const QString& name);

private:
    struct Instance {
        void* pointer = nullptr;
        QObject* object = nullptr;  // the same instance when it is a QObject
        void (*destroy)(void*) = nullptr;

        template <typename T>
        static Instance of(std::unique_ptr<T> value) {
            Instance instance;
            T* raw = value.release();
            instance.pointer = raw;
            if constexpr (std::is_base_of_v<QObject, T>) {
                Q_ASSERT(!raw->parent());  // owned here, not by a parent
                instance.object = raw;
            }
            instance.destroy = [](void* p) { delete static_cast<T*>(p); };
            return instance;
        }
    };
    struct Entry {
        const void* key = nullptr;  // the Provider object
        Instance instance;
        quint64 order = 0;  // when its build finished
        bool storeScoped = false;
    };
    struct Override {
        const void* key = nullptr;
        std::any factory;
    };

    void* find(const QString& name, const void* key) const;
    void* create(const QString& name, const void* key, ProviderScope scope,
                 const std::function<Instance()>& build);
    const std::any* overrideFor(const QString& name, const void* key) const;
    void checkOverridable(const QString& name, const void* key) const;
    std::vector<std::pair<QString, Instance>> take(const QStringList& names);
    void drop(const QStringList& names);

    QHash<QString, Entry> entries_;
    QHash<QString, Override> overrides_;
    QSet<QString> storeScoped_;
    QStringList building_;
    quint64 builds_ = 0;
};

template <typename T>
T& ProviderContainer::read(const Provider<T>& provider) {
    if (void* existing = find(provider.name(), &provider)) return *static_cast<T*>(existing);
    return *static_cast<T*>(create(provider.name(), &provider, provider.scope(), [&] {
        using Factory = typename Provider<T>::Factory;
        const std::any* replaced = overrideFor(provider.name(), &provider);
        const Factory& factory =
            replaced ? std::any_cast<const Factory&>(*replaced) : provider.factory();
        return Instance::of(factory(*this));
    }));
}

}  // namespace dovrel
