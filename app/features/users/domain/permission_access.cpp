/*
 * Answers whether a section may be opened by mapping it to its permission key and looking that key
 * up in the user's set.
 */
#include "features/users/domain/permission_access.h"

#include "features/users/domain/section_permission.h"
#include "shared/navigation/app_sections.h"

namespace dovrel {

bool PermissionAccess::canAccessSection(AppSection section) const {
    const QString key = sectionPermissionKey(section);
    // A section mapped to an empty key stays closed, even if the set holds an empty text.
    return !key.isEmpty() && can(key);
}

AppSection PermissionAccess::defaultSection() const {
    for (AppSection section : AppSections::all()) {
        if (canAccessSection(section)) return section;
    }
    return AppSection::pos;
}

}  // namespace dovrel
