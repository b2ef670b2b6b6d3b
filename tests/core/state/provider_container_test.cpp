/*
 * Checks the life cycle of instances in a ProviderContainer: built on first read, shared by later
 * reads, dropped by invalidate() or a store switch, and destroyed only once deferred deletes run.
 * Dropping and destroying are separate steps, so a controller can finish a method after its own
 * provider was invalidated. Small helper types count builds, log destruction or reset themselves
 * to make those steps visible. The last tests cover misuse: overriding twice, factories that read
 * each other in a circle, and two providers under one name.
 */
#include "core/state/provider_container.h"
#include "core/state/provider_cycle_error.h"
#include "core/state/counter_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dovrel {
namespace {

using test::CounterController;
using test::CounterState;

void runDeferredDeletes() {
    // Qt delivers these events when an event loop runs, and no loop runs here. Naming the event
    // type flushes the pending deletions of this thread; the null receiver means for every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList invalidatedNames(const QSignalSpy& spy) {
    QStringList names;
    for (const QList<QVariant>& args : spy) names << args.at(0).toString();
    // Sorting frees the expectations from the order in which a switch goes through the providers.
    names.sort();
    return names;
}

// Builds counters numbered by how often its factory ran.
struct CountingProvider {
    // The factory captures `this`, so a CountingProvider has to stay where it was built. The count
    // goes up before it is handed over, so the first instance has generation 1.
    explicit CountingProvider(const char* name, ProviderScope scope = ProviderScope::App)
        : provider(name,
                   [this](ProviderContainer&) { return std::make_unique<CounterController>(++builds); },
                   scope) {}
    int builds = 0;
    Provider<CounterController> provider;
};

TEST(ProviderContainer, BuildsOnFirstReadAndKeepsTheInstance) {
    ProviderContainer container;
    CountingProvider counter("counterProvider");
    EXPECT_FALSE(container.exists(counter.provider));
    EXPECT_EQ(counter.builds, 0);

    CounterController& first = container.read(counter.provider);
    first.bump();
    CounterController& second = container.read(counter.provider);

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(counter.builds, 1);
    // The bump made through the first reference shows through the second, so the state is shared
    // as well.
    EXPECT_EQ(second.state().value, 1);
    EXPECT_TRUE(container.exists(counter.provider));
}

TEST(ProviderContainer, InvalidateDropsTheInstanceAndTheNextReadBuildsAFreshOne) {
    ProviderContainer container;
    CountingProvider counter("counterProvider");
    QSignalSpy spy(&container, &ProviderContainer::invalidated);

    container.invalidate(counter.provider);  // nothing built: nothing to say
    EXPECT_EQ(spy.count(), 0);

    container.read(counter.provider).bump();
    container.invalidate(counter.provider);
    EXPECT_FALSE(container.exists(counter.provider));
    EXPECT_EQ(invalidatedNames(spy), QStringList{QStringLiteral("counterProvider")});

    const CounterState fresh = container.read(counter.provider).state();
    // Generation 2 shows that the factory ran again, and value 0 that the earlier bump went with
    // the old instance.
    EXPECT_EQ(fresh.generation, 2);
    EXPECT_EQ(fresh.value, 0);
}

// A controller that drops its own provider from inside one of its methods, then goes on.
class SelfResettingController : public StateController<int> {
public:
    SelfResettingController(ProviderContainer& container, const Provider<SelfResettingController>& self)
        : container_(container), self_(self) {}
    // After invalidate() the container no longer hands this object out, yet setState() still uses
    // its members and emits its signal. That works only because destruction waits for the event
    // loop.
    void resetAndMark() {
        container_.invalidate(self_);
        setState(state() + 1);
    }

private:
    ProviderContainer& container_;
    const Provider<SelfResettingController>& self_;
};

// This is no QObject, so its end is counted through a pointer to an int. It shows that plain
// values are kept until the deferred deletes run too.
struct Tracked {
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() { ++*destroyed_; }
    int* destroyed_;
};

TEST(ProviderContainer, DroppedInstancesLiveUntilTheEventLoopTurns) {
    ProviderContainer container;
    // The factory refers to the provider being initialised here. That is fine because the
    // reference is used only when the factory runs, after initialisation is complete.
    const Provider<SelfResettingController> selfResetting{
        "selfResettingProvider", [&](ProviderContainer& c) {
            return std::make_unique<SelfResettingController>(c, selfResetting);
        }};
    int trackedDestroyed = 0;
    const Provider<Tracked> tracked{"trackedProvider", [&](ProviderContainer&) {
                                        return std::make_unique<Tracked>(&trackedDestroyed);
                                    }};

    // A QPointer becomes null when its object is destroyed, which lets the test ask about the old
    // instance without touching it.
    QPointer<SelfResettingController> old = &container.read(selfResetting);
    container.read(tracked);
    QSignalSpy changed(old.data(), &Controller::changed);

    old->resetAndMark();
    container.invalidate(tracked);

    ASSERT_FALSE(old.isNull());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(old->state(), 1);
    EXPECT_EQ(trackedDestroyed, 0);
    // The old instance is still alive, so the fresh one cannot have been given the same address.
    EXPECT_NE(&container.read(selfResetting), old.data());

    runDeferredDeletes();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(trackedDestroyed, 1);
}

TEST(ProviderContainer, APlainValueProviderHandsOutAServiceItDoesNotOwn) {
    struct Service {
        int calls = 0;
    } service;
    ProviderContainer container;
    // The container owns a heap-allocated pointer, not the Service it points to. Dropping the
    // instance frees that pointer, and the next read wraps the same service again.
    const Provider<Service*> serviceProvider{
        "serviceProvider", [&](ProviderContainer&) { return std::make_unique<Service*>(&service); }};

    ++container.read(serviceProvider)->calls;
    container.invalidate(serviceProvider);
    runDeferredDeletes();
    ++container.read(serviceProvider)->calls;

    EXPECT_EQ(service.calls, 2);
}

TEST(ProviderContainer, AnOverrideReplacesTheFactoryForEveryBuild) {
    ProviderContainer container;
    CountingProvider counter("counterProvider");
    // Generation -1 can come only from the override, since the provider's own factory counts up
    // from 1.
    container.overrideWith(counter.provider,
                           [](ProviderContainer&) { return std::make_unique<CounterController>(-1); });

    EXPECT_EQ(container.read(counter.provider).state().generation, -1);
    container.invalidate(counter.provider);
    EXPECT_EQ(container.read(counter.provider).state().generation, -1);
    EXPECT_EQ(counter.builds, 0);

    // A second override is refused with a logic_error and leaves the first in force.
    EXPECT_THROW(container.overrideWith(counter.provider,
                                        [](ProviderContainer&) {
                                            return std::make_unique<CounterController>(-2);
                                        }),
                 std::logic_error);
    EXPECT_EQ(container.read(counter.provider).state().generation, -1);
}

TEST(ProviderContainer, TheStoreSwitchResetsExactlyTheStoreScopedProviders) {
    ProviderContainer container;
    CountingProvider appWide("appWideProvider");
    CountingProvider declared("declaredProvider", ProviderScope::Store);
    CountingProvider registered("registeredProvider");
    CountingProvider neverRead("neverReadProvider", ProviderScope::Store);
    // This provider was declared with the default app scope; registering it makes the switch treat
    // it as store-scoped.
    container.registerStoreScoped(registered.provider);

    // The address is kept to show that the very same instance survives the switch, not an equal
    // one built anew.
    CounterController* appWideBefore = &container.read(appWide.provider);
    container.read(declared.provider);
    container.read(registered.provider);
    QSignalSpy spy(&container, &ProviderContainer::invalidated);

    container.refreshTenantScopedProviders();

    EXPECT_EQ(invalidatedNames(spy),
              (QStringList{QStringLiteral("declaredProvider"), QStringLiteral("registeredProvider")}));
    EXPECT_FALSE(container.exists(declared.provider));
    EXPECT_FALSE(container.exists(registered.provider));
    EXPECT_FALSE(container.exists(neverRead.provider));
    // A switch drops what exists and builds nothing. A provider that was never read is neither
    // announced nor created.
    EXPECT_EQ(neverRead.builds, 0);
    EXPECT_EQ(&container.read(appWide.provider), appWideBefore);
    EXPECT_EQ(container.read(declared.provider).state().generation, 2);
    EXPECT_EQ(container.read(registered.provider).state().generation, 2);
}

// Logs its destruction and whether the controller it was built from was still there.
class DependentController : public StateController<int> {
public:
    DependentController(std::vector<std::string>& log, CounterController* builtFrom)
        : log_(log), builtFrom_(builtFrom) {}
    // If the counter was destroyed first, the QPointer is null by now and the log says so.
    ~DependentController() override { log_.push_back(builtFrom_ ? "dependent" : "dependent-orphaned"); }

private:
    std::vector<std::string>& log_;
    QPointer<CounterController> builtFrom_;
};

class LoggedCounter : public CounterController {
public:
    explicit LoggedCounter(std::vector<std::string>& log) : CounterController(1), log_(log) {}
    // This body runs before the base destructors, so "base" is logged as destruction begins.
    ~LoggedCounter() override { log_.push_back("base"); }

private:
    std::vector<std::string>& log_;
};

TEST(ProviderContainer, OldInstancesDieAfterTheStepAndDependentsFirst) {
    for (const bool bySwitch : {true, false}) {
        SCOPED_TRACE(bySwitch ? "store switch" : "container destroyed");
        std::vector<std::string> log;
        // Held by pointer so the test can destroy the container early, while the log and both
        // providers still exist.
        auto container = std::make_unique<ProviderContainer>();
        // Declared base first so that neither name nor declaration order explains the result.
        const Provider<CounterController> base{
            "aBaseProvider",
            [&](ProviderContainer&) { return std::make_unique<LoggedCounter>(log); },
            ProviderScope::Store};
        const Provider<DependentController> dependent{
            "zDependentProvider",
            [&](ProviderContainer& c) {
                // Reading the base inside this factory is what creates the dependency: the base is
                // built while the dependent is still under construction.
                return std::make_unique<DependentController>(log, &c.read(base));
            },
            ProviderScope::Store};

        container->read(dependent);
        if (bySwitch) {
            container->refreshTenantScopedProviders();
            // The switch has dropped both instances, but neither destructor may run before the
            // deferred deletes do.
            EXPECT_TRUE(log.empty());
            runDeferredDeletes();
        } else {
            // Destroying the container needs no event loop: both instances are gone when reset()
            // returns, in the same order.
            container.reset();
        }
        EXPECT_EQ(log, (std::vector<std::string>{"dependent", "base"}));
    }
}

TEST(ProviderContainer, AFactoryThatReadsItsOwnProviderIsReported) {
    struct Case {
        const char* label;
        bool throughAnother;
        const char* chain;
    };
    for (const Case& cycle : {Case{"reads itself", false, "selfProvider -> selfProvider"},
                              Case{"through another", true,
                                   "selfProvider -> otherProvider -> selfProvider"}}) {
        SCOPED_TRACE(cycle.label);
        ProviderContainer container;
        const Provider<int> leaf{"leafProvider",
                                 [](ProviderContainer&) { return std::make_unique<int>(42); }};
        // The factory looks through this pointer at each build, so the test can close the circle
        // and later open it again.
        const Provider<int>* next = nullptr;
        const Provider<int> self{"selfProvider", [&](ProviderContainer& c) {
                                     return std::make_unique<int>(c.read(*next));
                                 }};
        const Provider<int> other{"otherProvider", [&](ProviderContainer& c) {
                                      return std::make_unique<int>(c.read(self));
                                  }};
        // With `other` the chain is self, other, self; with `self` the provider reads itself
        // directly.
        next = cycle.throughAnother ? &other : &self;
        const auto failure = [&]() -> std::string {
            try {
                container.read(self);
            } catch (const ProviderCycleError& error) {
                return error.what();
            }
            return "no error";
        };

        EXPECT_EQ(failure(), cycle.chain);
        EXPECT_EQ(failure(), cycle.chain);  // the failed build left nothing half-done
        EXPECT_FALSE(container.exists(self));
        EXPECT_FALSE(container.exists(other));

        // With the circle opened the same provider builds normally and yields the leaf's 42, so no
        // "under construction" mark was left from the failures.
        next = &leaf;
        EXPECT_EQ(container.read(self), 42);
    }
}

TEST(ProviderContainer, TwoProvidersUnderOneNameAreRejected) {
    ProviderContainer container;
    // The two providers share a name but differ in value type, so handing one's instance to the
    // other would misread it. Both read() and invalidate() refuse, and the instance already built
    // stays usable.
    const Provider<int> number{"sharedName", [](ProviderContainer&) { return std::make_unique<int>(1); }};
    const Provider<QString> text{"sharedName", [](ProviderContainer&) {
                                     return std::make_unique<QString>(QStringLiteral("x"));
                                 }};
    container.read(number);
    EXPECT_THROW(container.read(text), std::logic_error);
    EXPECT_THROW(container.invalidate(text), std::logic_error);
    EXPECT_EQ(container.read(number), 1);
}

}  // namespace
}  // namespace dovrel
