#pragma once

#include <QString>

namespace dovrel {

class ProviderContainer;

// The branch a new document is written to: `preferred` (the branch a draft or a user already
// names) when the store lists it, else the selected branch, which always names a listed branch
// while the store has any.
QString documentBranchId(ProviderContainer& container, const QString& preferred = QString());

}  // namespace dovrel
