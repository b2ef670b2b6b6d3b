#pragma once

#include "shared/navigation/app_section.h"

#include <QString>

namespace dovrel {

// The permission key a user needs to open the section. Every section has one.
QString sectionPermissionKey(AppSection section);

}  // namespace dovrel
