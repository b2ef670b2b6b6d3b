#pragma once

#include <QString>

namespace dovrel {

// One entry of the permission catalog; label is shown in checklists, module groups them.
struct AppPermission {
    QString key;
    QString label;
    QString module;

    friend bool operator==(const AppPermission&, const AppPermission&) = default;
};

}  // namespace dovrel
