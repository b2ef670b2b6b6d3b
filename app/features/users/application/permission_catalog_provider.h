/*
 * Provides a list filled from permissionCatalog() when it is created; it watches no other
 * provider.
 */
#pragma once

#include "core/state/provider.h"
#include "features/users/domain/permission_catalog.h"

namespace dovrel {

inline const Provider<QList<AppPermission>> permissionCatalogProvider{
    "permissionCatalogProvider",
    [](ProviderContainer&) { return std::make_unique<QList<AppPermission>>(permissionCatalog()); }};

}  // namespace dovrel
