#pragma once

#include "core/state/provider.h"
#include "features/branches/application/branch_by_id_controller.h"

#include <QString>

namespace dovrel {

// One provider per branch id, the same one for every call with that id.
const Provider<BranchByIdController>& branchByIdProvider(const QString& id);

}  // namespace dovrel
