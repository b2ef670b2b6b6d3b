#pragma once

#include "core/database/local_database_service.h"
#include "core/state/provider.h"

namespace dovrel {

// The one LocalDatabaseService of the process; reading it before initialize is an error.
inline const Provider<LocalDatabaseService*> localDatabaseProvider{
    "localDatabaseProvider", [](ProviderContainer&) {
        return std::make_unique<LocalDatabaseService*>(&LocalDatabaseService::instance());
    }};

}  // namespace dovrel
