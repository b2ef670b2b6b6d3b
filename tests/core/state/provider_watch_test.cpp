/*
 * Drives watches on counter and label controllers held in a container and records what each
 * callback sees. A change or an invalidation made through the container reaches the callback while
 * the handle and its context object both live. An invalidation makes the watch move to a freshly
 * built controller. Dropped controllers are deleted later, so the tests that invalidate end by
 * dispatching deferred deletes themselves, as no event loop runs here.
 */
#include "core/state/provider_watch.h"
#include "core/state/counter_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace dovrel {
namespace {

using test::CounterController;
using test::CounterState;

// The provider's builder captures this, so a fixture must stay where it was created; copying or
// moving it would leave the builder pointing at the old object.
struct CounterFixture {
    // Passed to each new controller as its generation: the first build gives 1, a rebuild gives 2.
    int builds = 0;
    Provider<CounterController> provider{"counterProvider", [this](ProviderContainer&) {
                                             return std::make_unique<CounterController>(++builds);
                                         }};
    // Declared after the provider and so destroyed before it.
    ProviderContainer container;
    std::vector<CounterState> seen;
};

TEST(ProviderWatch, CallsBackWithTheStateOfEveryChange) {
    CounterFixture f;
    QObject screen;
    ProviderWatch<CounterController> watch(f.container, f.provider, &screen,
                                           [&](CounterController& c) { f.seen.push_back(c.state()); });
    // Setting up the watch is not itself reported as a change.
    EXPECT_TRUE(f.seen.empty());

    f.container.read(f.provider).bump();
    f.container.read(f.provider).bump();

    ASSERT_EQ(f.seen.size(), 2u);
    EXPECT_EQ(f.seen[0].value, 1);
    EXPECT_EQ(f.seen[1].value, 2);
    // Compares addresses: the watch hands out the container's own instance, not a second one.
    EXPECT_EQ(&watch.current(), &f.container.read(f.provider));
}

TEST(ProviderWatch, FollowsTheFreshControllerAfterInvalidation) {
    CounterFixture f;
    QObject screen;
    ProviderWatch<CounterController> watch(f.container, f.provider, &screen,
                                           [&](CounterController& c) { f.seen.push_back(c.state()); });
    // A QPointer turns null when its object is destroyed, so it can tell a dropped but living
    // controller from a deleted one.
    QPointer<CounterController> old = &watch.current();

    f.container.invalidate(f.provider);
    ASSERT_EQ(f.seen.size(), 1u);  // told once, already about the fresh controller
    EXPECT_EQ(f.seen[0].generation, 2);
    // The test has not read the provider since invalidating it, so the new controller is there
    // because of the watch.
    EXPECT_TRUE(f.container.exists(f.provider));

    ASSERT_FALSE(old.isNull());
    old->bump();  // the dropped controller still runs until the event loop turns: not heard
    EXPECT_EQ(f.seen.size(), 1u);

    watch.current().bump();
    ASSERT_EQ(f.seen.size(), 2u);
    EXPECT_EQ(f.seen[1].generation, 2);
    // The new controller counts from its own start: one bump gives 1, whatever the old one had
    // reached.
    EXPECT_EQ(f.seen[1].value, 1);
    EXPECT_NE(&watch.current(), old.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ProviderWatch, EndsWithItsContextOrItsHandle) {
    for (const bool endByContext : {true, false}) {
        SCOPED_TRACE(endByContext ? "context destroyed" : "handle destroyed");
        CounterFixture f;
        auto screen = std::make_unique<QObject>();
        // Optional, so that the handle can be destroyed halfway through while the fixture and the
        // context live on.
        std::optional<ProviderWatch<CounterController>> watch;
        watch.emplace(f.container, f.provider, screen.get(),
                      [&](CounterController& c) { f.seen.push_back(c.state()); });

        if (endByContext) {
            screen.reset();
        } else {
            watch.reset();
        }
        f.container.read(f.provider).bump();
        // A live watch would answer this by building a new controller and calling back.
        f.container.invalidate(f.provider);

        EXPECT_TRUE(f.seen.empty());
        EXPECT_FALSE(f.container.exists(f.provider));  // nobody rebuilt it
        // When only the handle went, the context must be left without helper objects as children;
        // when the context went, there is nothing to count.
        EXPECT_EQ(screen ? screen->children().size() : 0, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class LabelController : public StateController<QString> {
public:
    explicit LabelController(QString label) : StateController(std::move(label)) {}
};

// Both providers have store scope and one is built from the other, so the order of rebuilding
// matters. A callback that ran too early would record a mixed pair such as "south|north+d".
TEST(ProviderWatch, AStoreSwitchNeverMixesTheOldStoreWithTheNew) {
    ProviderContainer container;
    // The builder captures this by reference, so a new value shows up only in controllers built
    // after the change.
    QString store = QStringLiteral("north");
    const Provider<LabelController> base{
        "baseProvider",
        [&](ProviderContainer&) { return std::make_unique<LabelController>(store); },
        ProviderScope::Store};
    // Built from base's state, as derived controllers are.
    const Provider<LabelController> derived{
        "derivedProvider",
        [&](ProviderContainer& c) {
            return std::make_unique<LabelController>(c.read(base).state() + QStringLiteral("+d"));
        },
        ProviderScope::Store};

    // Each screen shows both; whichever is told first reads the other.
    QObject screen;
    QStringList shown;
    const auto show = [&] {
        shown << container.read(base).state() + QLatin1Char('|') + container.read(derived).state();
    };
    ProviderWatch<LabelController> baseWatch(container, base, &screen,
                                             [&](LabelController&) { show(); });
    ProviderWatch<LabelController> derivedWatch(container, derived, &screen,
                                                [&](LabelController&) { show(); });

    store = QStringLiteral("south");
    container.refreshTenantScopedProviders();

    const QString fresh = QStringLiteral("south|south+d");
    // One entry per watch: each is told once, and both already see the new pair.
    EXPECT_EQ(shown, (QStringList{fresh, fresh}));
    EXPECT_EQ(derivedWatch.current().state(), QStringLiteral("south+d"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace dovrel
