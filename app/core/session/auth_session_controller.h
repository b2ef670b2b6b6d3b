#pragma once

#include "core/session/auth_session.h"
#include "core/state/state_controller.h"

#include <optional>

namespace dovrel {

class ProviderContainer;

// The one current session, or none. The only writer of the stored session; every change that
// moves to another store resets the store-scoped state of the program in one step.
class AuthSessionController final : public StateController<std::optional<AuthSession>> {
public:
    // Loads the stored session at once, so nothing can read a stale "signed out" first.
    explicit AuthSessionController(ProviderContainer& container);

    bool isLoaded() const { return loaded_; }
    // The session, loading it the first time. Failures leave the state as it was.
    const std::optional<AuthSession>& ensureLoaded();
    // Stores the session (and opens its store), publishes it, then switches scope if needed.
    // Throws what the database throws; nothing changes then.
    void save(const AuthSession& session);
    // Removes the stored session and closes the store; same order and failure rule as save.
    void clear();

private:
    void publish(std::optional<AuthSession> session, const QString& keyBefore);

    ProviderContainer& container_;
    bool loaded_ = false;
};

}  // namespace dovrel
