#pragma once

#include "core/state/provider_scope.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace dovrel {

class ProviderContainer;

// A named, typed key into a ProviderContainer, declared once as a global constant:
//   inline const Provider<CustomersController> customersProvider{
//       "customersProvider",
//       [](ProviderContainer& c) { return std::make_unique<CustomersController>(c); },
//       ProviderScope::Store};
// The name identifies the provider in a container, so a name belongs to one declaration. T may be
// any type; a provider of a process-wide service hands out a pointer to it (Provider<Service*>).
// QObject instances must be built without a parent: the container owns them.
template <typename T>
class Provider {
public:
    using Factory = std::function<std::unique_ptr<T>(ProviderContainer&)>;

    Provider(const char* name, Factory factory, ProviderScope scope = ProviderScope::App)
        : name_(QString::fromLatin1(name)), factory_(std::move(factory)), scope_(scope) {}
    // Copies would be distinct keys under the same name.
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    const QString& name() const { return name_; }
    const Factory& factory() const { return factory_; }
    ProviderScope scope() const { return scope_; }

private:
    QString name_;
    Factory factory_;
    ProviderScope scope_;
};

}  // namespace dovrel
