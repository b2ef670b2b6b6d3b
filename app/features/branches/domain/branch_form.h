#pragma once

#include "features/branches/domain/branch.h"

#include <QString>

#include <optional>

namespace dovrel {

// What the branch dialog holds, as typed.
struct BranchForm {
    QString name;
    QString code;
    QString phone;
    QString managerName;
    QString address;
    QString notes;
    bool isActive = true;
    bool isPrimary = false;
};

BranchForm branchFormFor(const std::optional<Branch>& branch);
// The name must not be blank.
std::optional<QString> branchNameError(const QString& name);
// The branch the form describes: texts trimmed, an emptied optional text cleared.
Branch branchFromForm(const BranchForm& form, const QString& id);

}  // namespace dovrel
