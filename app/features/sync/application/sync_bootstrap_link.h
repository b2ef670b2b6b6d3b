#pragma once

#include <QMetaObject>

namespace dovrel {

class ProviderContainer;

// Starts the first sync of a store session once it has signed in or been restored: the
// authentication controller asks, the sync controller of the store that is open then runs it.
class SyncBootstrapLink {
public:
    explicit SyncBootstrapLink(ProviderContainer& container);
    ~SyncBootstrapLink();
    SyncBootstrapLink(const SyncBootstrapLink&) = delete;
    SyncBootstrapLink& operator=(const SyncBootstrapLink&) = delete;

private:
    QMetaObject::Connection connection_;
};

}  // namespace dovrel
