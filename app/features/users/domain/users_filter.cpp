/*
 * Narrows the user list in one pass, copying out the users that pass both the search text and the
 * filters that are set. The search text and role names are lowercased once up front, so the loop
 * only has to look role names up.
 */
#include "features/users/domain/users_filter.h"

#include <QHash>

namespace dovrel {

QList<SystemUser> filterUsers(const QList<SystemUser>& users, const UsersFiltersState& filters,
                              const QList<UserRole>& roles) {
    const QString q = filters.search.trimmed().toLower();
    QHash<QString, QString> roleNames;
    for (const UserRole& role : roles) {
        // The first role with a given id wins; a plain insert would keep the last.
        if (!roleNames.contains(role.id)) roleNames.insert(role.id, role.name.toLower());
    }

    const auto matchesText = [&](const SystemUser& u) {
        if (q.isEmpty()) return true;
        if (u.name.toLower().contains(q) || u.username.toLower().contains(q)) return true;
        if (u.phone && u.phone->toLower().contains(q)) return true;
        const auto role = roleNames.constFind(u.roleId);
        // A user whose role is not in the list has no role name to match.
        return role != roleNames.cend() && role->contains(q);
    };

    QList<SystemUser> result;
    for (const SystemUser& u : users) {
        if (!matchesText(u)) continue;
        if (filters.branchId && u.branchId != *filters.branchId) continue;
        if (filters.roleId && u.roleId != *filters.roleId) continue;
        if (filters.isActive && u.isActive != *filters.isActive) continue;
        result.append(u);
    }
    return result;
}

}  // namespace dovrel
