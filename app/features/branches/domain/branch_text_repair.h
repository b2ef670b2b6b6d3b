#pragma once

#include "features/branches/domain/branch.h"

#include <QList>

namespace dovrel {

// Stored branch texts may have been written by older versions as UTF-8 read one byte per
// character; these repair them and recognise what stays unreadable.

// Name, address and manager name repaired; an address or manager name that repairs to nothing
// keeps its stored value. Other fields unchanged.
Branch repairBranch(const Branch& branch);

// The name, address or manager name still looks corrupted.
bool hasCorruptedBranchContent(const Branch& branch);

// Lengths differ, or some position differs in name, address or manager name.
bool branchListsDiffer(const QList<Branch>& a, const QList<Branch>& b);

}  // namespace dovrel
