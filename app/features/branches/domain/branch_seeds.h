#pragma once

#include "features/branches/domain/branch.h"

#include <QList>

namespace dovrel {

// The single branch of a real store that has none stored, and the current branch of an empty
// list.
Branch mainBranch();

// The demo store's branches, main branch first. Other records refer to these ids.
QList<Branch> seedBranches();

}  // namespace dovrel
