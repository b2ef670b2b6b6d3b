#pragma once

#include "features/users/domain/system_user.h"

#include <QList>

namespace dovrel {

// The four users a new store starts with, all with the build's default user password.
QList<SystemUser> builtInSystemUsers();

}  // namespace dovrel
