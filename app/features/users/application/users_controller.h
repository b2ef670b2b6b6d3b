#pragma once

#include "core/state/state_controller.h"
#include "features/users/application/stored_record_list.h"
#include "features/users/domain/system_user.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dovrel {

class ProviderContainer;

// The store's users in list order. Built from the stored "users_records" at once; a store
// with none is given the built-in users. Every change publishes the new list, writes it whole
// and records the offline event that marks the users for the next push; a failing write or
// event is thrown, with the new list already published.
class UsersController final : public StateController<QList<SystemUser>> {
public:
    static inline const QString storageKey = QStringLiteral("users_records");

    explicit UsersController(ProviderContainer& container);

    void addUser(const SystemUser& user);
    void updateUser(const SystemUser& user);
    void deleteUser(const QString& id);
    void toggleUsers(const QStringList& ids, bool isActive);
    void changePassword(const QString& id, const QString& password);
    void changeRoleForUsers(const QStringList& ids, const QString& roleId);
    void setPermissionOverrides(const QString& id, const QStringList& permissions);

    // Takes the server's list, keeping a local user's salary and working days where the server
    // sends 0 and their password where it sends the default one. Users the server did not send
    // are dropped. Records no event. While user changes wait to be pushed the local list stays
    // and false is returned.
    bool replaceAll(const QList<SystemUser>& users);

private:
    // Writes the list with the event of the change (none: the list alone) in one transaction.
    void persist(const char* type = nullptr,
                 const nlohmann::ordered_json& payload = nlohmann::ordered_json());
    QList<SystemUser> changed(const QStringList& ids, const SystemUser::Changes& change) const;

    StoredRecordList stored_;
};

}  // namespace dovrel
