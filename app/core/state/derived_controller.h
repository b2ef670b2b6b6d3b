#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace dovrel {

// A value computed from the controllers of other providers, computed again whenever one of them
// changes or is rebuilt; readers hear of it only when the result differs.
template <typename T, typename... Sources>
class DerivedController final : public StateController<T> {
public:
    using Compute = std::function<T(const Sources&...)>;

    DerivedController(ProviderContainer& container, const Provider<Sources>&... sources,
                      Compute compute)
        : compute_(std::move(compute)),
          watches_(std::make_unique<ProviderWatch<Sources>>(
              container, sources, this, [this](Sources&) { recompute(); })...) {
        recompute();
    }

private:
    void recompute() {
        T next = std::apply([this](const auto&... w) { return compute_(w->current()...); },
                            watches_);
        if (!(next == this->state())) this->setState(std::move(next));
    }

    Compute compute_;
    std::tuple<std::unique_ptr<ProviderWatch<Sources>>...> watches_;
};

}  // namespace dovrel
