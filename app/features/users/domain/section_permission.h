#pragma once

#include "features/dashboard/domain/app_section.h"

#include <QString>

namespace dovrel {

// The permission key a user needs to open the section. Every section has one.
QString sectionPermissionKey(AppSection section);

}  // namespace dovrel
