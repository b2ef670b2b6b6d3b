/*
 * Turns a location into a matched route with its state and keeps that pair as the current
 * position. The constructor, go() and refresh() all work through resolve(), which follows
 * redirects and changes no member, so a refused location leaves the old position intact. Listeners
 * hear of a move only once both members are replaced.
 */
#include "core/routing/app_router.h"

#include "core/routing/route_location.h"
#include "core/routing/routing_log.h"

#include <QtGlobal>

namespace dovrel {

namespace {

// More hops than any sound redirect takes; past it the redirect is looping.
constexpr int kRedirectLimit = 5;

}  // namespace

AppRouter::AppRouter(std::shared_ptr<const RouteTable> table, Redirect redirect,
                     const QString& initialLocation, const QVariant& initialExtra)
    : table_(std::move(table)), redirect_(std::move(redirect)) {
    // Nothing is emitted here, and when the location opens no route match_.route stays null, which
    // turns refresh() into a no-op.
    if (auto target = resolve(initialLocation, initialExtra)) {
        state_ = std::move(target->state);
        match_ = std::move(target->match);
    }
}

std::optional<AppRouter::Target> AppRouter::resolve(const QString& location,
                                                    const QVariant& extra) const {
    QString current = location;
    QVariant currentExtra = extra;
    for (int hops = 0;; ++hops) {
        const std::optional<QString> next = redirect_(routePathOf(current));
        if (!next || *next == current) break;
        // hops counts the redirects already followed: five are taken, and a sixth answer that
        // still differs gives up.
        if (hops == kRedirectLimit) {
            qCWarning(logRouting, "the redirect of %s does not settle", qPrintable(location));
            return std::nullopt;
        }
        current = *next;
        currentExtra = QVariant();  // it was meant for the page asked for
    }
    const QString path = routePathOf(current);
    std::optional<RouteMatch> match = table_->match(path);
    if (!match) {
        qCWarning(logRouting, "no page at %s", qPrintable(current));
        return std::nullopt;
    }
    RouteState state{current, path, match->params, currentExtra};
    return Target{std::move(state), std::move(*match)};
}

bool AppRouter::moveTo(const QString& location, const QVariant& extra) {
    std::optional<Target> target = resolve(location, extra);
    if (!target) return false;
    // Compared before the moves below empty target. The same location, extra and route again emits
    // nothing, though the state is still replaced.
    const bool moved = target->state.location != state_.location ||
                       target->state.extra != state_.extra || target->match.route != match_.route;
    state_ = std::move(target->state);
    match_ = std::move(target->match);
    if (moved) Q_EMIT locationChanged();
    return true;
}

bool AppRouter::go(const QString& location, const QVariant& extra) {
    return moveTo(location, extra);
}

void AppRouter::refresh() {
    // Both arguments refer into state_; resolve() copies them before moveTo() overwrites it.
    if (match_.route) moveTo(state_.location, state_.extra);
}

}  // namespace dovrel
