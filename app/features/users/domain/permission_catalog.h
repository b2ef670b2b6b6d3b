#pragma once

#include "features/users/domain/app_permission.h"

#include <QList>
#include <QStringList>

namespace dovrel {

// The fixed catalog of the 21 permissions, in display order.
const QList<AppPermission>& permissionCatalog();
// Their keys, in the same order.
QStringList permissionCatalogKeys();

}  // namespace dovrel
