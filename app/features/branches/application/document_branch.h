#pragma once

#include <QString>

namespace dovrel {

class ProviderContainer;

// The branch a new document is written to: `preferred` (the branch a draft or a user already
// names) when the store lists it, else the selected branch, which always names a listed branch
// while the store has any.
QString documentBranchId(ProviderContainer& container, const QString& preferred = QString());

// Whether a new document may be written on the branch: the store lists it, or it is the branch
// that stands in while the store lists none. A branch chosen on a screen that the list has lost
// takes none.
bool takesDocuments(ProviderContainer& container, const QString& branchId);

}  // namespace dovrel
