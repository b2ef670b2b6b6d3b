#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace dovrel {

class ProviderContainer;

enum class ManualSyncStep { bootstrap, pull, push };

// The sync steps a user runs by hand from the settings screen, through the sync engine.
class ManualSync {
public:
    ManualSync() = delete;

    // Only a real API session has a server to exchange with.
    static bool available(ProviderContainer& container);
    // "sync.access".
    static bool allowed(ProviderContainer& container);
    // Runs the step; its outcome shows in the sync state. The refusal text when the session or
    // the user's permissions do not allow it, else none.
    static QCoro::Task<std::optional<QString>> run(ProviderContainer& container,
                                                   ManualSyncStep step);
};

}  // namespace dovrel
