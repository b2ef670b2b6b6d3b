#pragma once

#include "core/state/state_controller.h"
#include "features/users/application/stored_record_list.h"
#include "features/users/domain/user_role.h"

#include <QList>
#include <QString>

namespace dovrel {

class ProviderContainer;

// The store's roles in list order, kept like the users: built from "user_roles_records" at once
// (the built-in roles for a store with none), every change published, written whole and marked
// for the next push by its offline event.
class UserRolesController final : public StateController<QList<UserRole>> {
public:
    static inline const QString storageKey = QStringLiteral("user_roles_records");

    explicit UserRolesController(ProviderContainer& container);

    void addRole(const UserRole& role);
    void updateRole(const UserRole& role);
    void deleteRole(const QString& id);
    // Appends a copy that is not a system role, named after the original with " نسخة"; nothing
    // when no role has that id.
    void duplicateRole(const QString& id);

    // The list becomes the server's, unless role changes still wait to be pushed (then false).
    bool replaceAll(const QList<UserRole>& roles);

private:
    // Writes the list with the event of the change (none: the list alone) in one transaction.
    void persist(const char* type = nullptr,
                 const nlohmann::ordered_json& payload = nlohmann::ordered_json());
    QString nextCopyId() const;

    StoredRecordList stored_;
};

}  // namespace dovrel
