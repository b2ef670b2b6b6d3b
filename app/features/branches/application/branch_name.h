#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace dovrel {

class ProviderContainer;

// The name printed for a document of the branch: that branch's name, else the current
// branch's name when the id names no known branch.
QString branchNameOf(ProviderContainer& container, const QString& branchId);

// The name of the branch with that id, or "فرع غير معروف" when the store lists none with it.
QString shownBranchName(ProviderContainer& container, const QString& branchId);

// Every listed branch as its id and name, in list order, for a branch choice.
QList<std::pair<QString, QString>> branchChoices(ProviderContainer& container);

}  // namespace dovrel
