/*
 * Wires the users feature together: each provider pairs a name with a factory that builds one
 * controller or value from the container. The providers given the store scope belong to one store,
 * while the current user, the permission catalog and the filtered list name no scope and take the
 * default of Provider. The filtered list is composed here from three of the other providers, so
 * those have to be declared above it. As inline variables, the providers are single objects shared
 * by the units that include them.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/users/application/current_system_user_controller.h"
#include "features/users/application/effective_permissions_controller.h"
#include "features/users/application/filtered_users_controller.h"
#include "features/users/domain/users_filter.h"
#include "features/users/application/permission_access_controller.h"
#include "features/users/application/user_roles_controller.h"
#include "features/users/application/users_controller.h"
#include "features/users/application/users_filters_controller.h"
#include "features/users/domain/permission_catalog.h"

namespace dovrel {

// Derived: follows the users and the session across a store-scope switch.
inline const Provider<CurrentSystemUserController> currentSystemUserProvider{
    "currentSystemUserProvider",
    [](ProviderContainer& c) { return std::make_unique<CurrentSystemUserController>(c); }};

inline const Provider<EffectivePermissionsController> effectivePermissionsProvider{
    "effectivePermissionsProvider",
    [](ProviderContainer& c) { return std::make_unique<EffectivePermissionsController>(c); },
    ProviderScope::Store};


inline const Provider<PermissionAccessController> permissionAccessProvider{
    "permissionAccessProvider",
    [](ProviderContainer& c) { return std::make_unique<PermissionAccessController>(c); },
    ProviderScope::Store};

// Copies the catalog into a list of the provider's own, because permissionCatalog() returns a
// reference to a static list. The container is not read, so the value is the same for any store.
inline const Provider<QList<AppPermission>> permissionCatalogProvider{
    "permissionCatalogProvider",
    [](ProviderContainer&) { return std::make_unique<QList<AppPermission>>(permissionCatalog()); }};

inline const Provider<UserRolesController> userRolesProvider{
    "userRolesProvider",
    [](ProviderContainer& c) { return std::make_unique<UserRolesController>(c); },
    ProviderScope::Store};

inline const Provider<UsersFiltersController> usersFiltersProvider{
    "usersFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<UsersFiltersController>(); },
    ProviderScope::Store};

inline const Provider<UsersController> usersProvider{
    "usersProvider", [](ProviderContainer& c) { return std::make_unique<UsersController>(c); },
    ProviderScope::Store};
// What the users screen lists: the users that pass its filter, computed again whenever the
// users, the filter or the roles change; follows them across a store-scope switch.
inline const Provider<FilteredUsersController> filteredUsersProvider{
    "filteredUsersProvider", [](ProviderContainer& c) {
        // The providers are passed in the order of the function's parameters. The function
        // captures nothing and works only from the three controllers it receives, so a further
        // input to the filter needs both a provider here and a parameter below.
        return std::make_unique<FilteredUsersController>(
            c, usersProvider, usersFiltersProvider, userRolesProvider,
            [](const UsersController& users, const UsersFiltersController& filters,
               const UserRolesController& roles) {
                return filterUsers(users.state(), filters.state(), roles.state());
            });
    }};

}  // namespace dovrel
