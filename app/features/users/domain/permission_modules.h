#pragma once

#include "features/users/domain/app_permission.h"

#include <QList>
#include <QSet>
#include <QString>

namespace dovrel {

// The permissions of one module, titled for the screen.
struct PermissionModule {
    QString key;
    QString title;
    QList<AppPermission> permissions;
};

// The module's Arabic title; a module without one is shown by its key.
QString permissionModuleTitle(const QString& moduleKey);

// The permissions grouped by module, modules in the order of their first permission.
QList<PermissionModule> groupPermissionsByModule(const QList<AppPermission>& permissions);

// Ticks (true) or unticks every permission of the module in `keys`; other keys are kept.
void setModulePermissions(QSet<QString>& keys, const PermissionModule& module, bool on);

// How many of the module's permissions are in `keys`.
int countSelected(const PermissionModule& module, const QSet<QString>& keys);

}  // namespace dovrel
