/*
 * Builds, finds and drops the instances behind the container's typed templates, which pass in a
 * provider's name and address. A read tries find and goes to create on a miss; create stores the
 * finished instance in entries_ with its build number. For dropping, take detaches the entries and
 * sorts them by that number, newest first, then drop schedules their deletion and emits
 * invalidated(). The destructor uses take as well but deletes at once.
 */
#include "core/state/provider_container.h"

#include "core/state/provider_cycle_error.h"

#include <algorithm>
#include <stdexcept>

namespace dovrel {

namespace {

[[noreturn]] void failSharedName(const QString& name) {
    throw std::logic_error("two providers are named " + name.toStdString());
}

}  // namespace

ProviderContainer::ProviderContainer(QObject* parent) : QObject(parent) {}

ProviderContainer::~ProviderContainer() {
    // A destructor that reads a provider may build it again; those go too.
    while (!entries_.isEmpty()) {
        // Entries leave the map before their instances die, so a destructor's read cannot find one
        // that is already taken.
        for (const auto& [name, instance] : take(entries_.keys())) instance.destroy(instance.pointer);
    }
}

void* ProviderContainer::find(const QString& name, const void* key) const {
    const auto it = entries_.constFind(name);
    if (it == entries_.cend()) return nullptr;
    // Another address under the same name is a second declaration, whose type may differ from that
    // of the stored pointer.
    if (it->key != key) failSharedName(name);
    return it->instance.pointer;
}

void* ProviderContainer::create(const QString& name, const void* key, ProviderScope scope,
                                const std::function<Instance()>& build) {
    // With a, b and c under construction, reading b gives "b -> c -> b"; the outer a is not part
    // of the cycle.
    if (const qsizetype first = building_.indexOf(name); first >= 0) {
        QStringList chain = building_.mid(first);
        chain.append(name);
        throw ProviderCycleError(chain.join(QStringLiteral(" -> ")).toStdString());
    }
    building_.append(name);
    Instance made;
    try {
        // The factory may read other providers and re-enter create, so building_ works as a stack
        // and is popped on both ways out.
        made = build();
    } catch (...) {
        building_.removeLast();
        throw;
    }
    building_.removeLast();
    if (!made.pointer) throw std::logic_error("the factory of " + name.toStdString() + " built nothing");
    // Numbered once the build is done: if the factory of a reads b, b gets 1 and a gets 2, so a
    // goes first.
    entries_.insert(name, Entry{key, made, ++builds_, scope == ProviderScope::Store});
    return made.pointer;
}

const std::any* ProviderContainer::overrideFor(const QString& name, const void* key) const {
    const auto it = overrides_.constFind(name);
    if (it == overrides_.cend()) return nullptr;
    if (it->key != key) failSharedName(name);
    return &it->factory;
}

void ProviderContainer::checkOverridable(const QString& name, const void* key) const {
    if (find(name, key)) {
        throw std::logic_error("override of " + name.toStdString() + " after it was built");
    }
}

void ProviderContainer::refreshTenantScopedProviders() {
    QStringList names;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
        if (it->storeScoped || storeScoped_.contains(it.key())) names.append(it.key());
    }
    drop(names);
}

std::vector<std::pair<QString, ProviderContainer::Instance>> ProviderContainer::take(
    const QStringList& names) {
    std::vector<std::pair<QString, Entry>> taken;
    for (const QString& name : names) {
        if (auto it = entries_.find(name); it != entries_.end()) {
            taken.emplace_back(name, *it);
            entries_.erase(it);
        }
    }
    // A factory's reads finish before it does: the latest built go first, so no instance outlives
    // one it was built from.
    std::sort(taken.begin(), taken.end(),
              [](const auto& a, const auto& b) { return a.second.order > b.second.order; });
    std::vector<std::pair<QString, Instance>> instances;
    instances.reserve(taken.size());
    for (auto& [name, entry] : taken) instances.emplace_back(std::move(name), entry.instance);
    return instances;
}

void ProviderContainer::drop(const QStringList& names) {
    const auto dropped = take(names);
    for (const auto& [name, instance] : dropped) {
        if (instance.object) {
            instance.object->deleteLater();
        } else {
            // Plain values wait for the same turn of the event loop as controllers.
            auto* holder = new QObject;
            // Captures a copy, because the list of dropped instances is gone when the holder dies.
            connect(holder, &QObject::destroyed, [instance] { instance.destroy(instance.pointer); });
            holder->deleteLater();
        }
    }
    for (const auto& [name, instance] : dropped) Q_EMIT invalidated(name);
}

}  // namespace dovrel
