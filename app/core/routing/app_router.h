#pragma once

#include "core/routing/route_match.h"
#include "core/routing/route_state.h"
#include "core/routing/route_table.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace dovrel {

// Moves between locations of one route table. Every navigation, and every refresh, first asks
// the redirect; pages are shown at once, without a transition. A location that no route opens
// is refused and the router stays where it is.
class AppRouter final : public QObject {
    Q_OBJECT
public:
    // Where a navigation to a path (no query) must go instead; none to go there.
    using Redirect = std::function<std::optional<QString>(QStringView path)>;

    AppRouter(std::shared_ptr<const RouteTable> table, Redirect redirect,
              const QString& initialLocation, const QVariant& initialExtra = {});

    const RouteTable& table() const { return *table_; }
    const RouteState& state() const { return state_; }
    QString location() const { return state_.location; }
    // The route on show; null only when not even the initial location opened one.
    const AppRoute* route() const { return match_.route; }
    bool inShell() const { return match_.inShell; }

    // Opens `location` (with `extra` for its page). False when it, or where the redirect sends
    // it, matches no route.
    bool go(const QString& location, const QVariant& extra = {});
    // Asks the redirect again for the current location.
    void refresh();

Q_SIGNALS:
    void locationChanged();

private:
    struct Target {
        RouteState state;
        RouteMatch match;
    };
    std::optional<Target> resolve(const QString& location, const QVariant& extra) const;
    bool moveTo(const QString& location, const QVariant& extra);

    std::shared_ptr<const RouteTable> table_;
    Redirect redirect_;
    RouteState state_;
    RouteMatch match_;
};

}  // namespace dovrel
