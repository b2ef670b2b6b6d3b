#pragma once

#include "core/state/provider.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

namespace dovrel {

// How a screen opens another location without knowing the router that the shell builds. The
// shell's router controller points it at itself; without one, or once that controller is gone,
// go() opens nothing and answers false.
class Navigator {
public:
    using Go = std::function<bool(const QString& location, const QVariant& extra)>;

    void setTarget(Go go) { go_ = std::move(go); }
    bool go(const QString& location, const QVariant& extra = {}) const {
        return go_ ? go_(location, extra) : false;
    }

private:
    Go go_;
};

inline const Provider<Navigator> navigatorProvider{
    "navigatorProvider", [](ProviderContainer&) { return std::make_unique<Navigator>(); }};

}  // namespace dovrel
