#pragma once

#include "features/branches/domain/branch.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The first branch with that id.
std::optional<Branch> findBranch(const QList<Branch>& branches, const QString& id);

// What a person reads for a branch id: its name, or "فرع غير معروف" when the list lacks it;
// never the id itself.
QString shownBranchName(const QList<Branch>& branches, const QString& id);
inline const QString unknownBranchName = QStringLiteral("فرع غير معروف");

// The selected branch, else the first of the list, else the main branch.
Branch currentBranchOf(const QList<Branch>& branches, const QString& selectedId);

// The id new documents go to: the selected one while the list has it, else the signed-in user's
// branch when listed, else the branch the screens show (`currentBranchOf`). A selection that
// fell back earlier (`fellBack`: not the user's pick) goes to the user's branch once it is listed.
QString listedSelection(const QList<Branch>& branches, const QString& selectedId,
                        const QString& userBranchId, bool fellBack = false);

}  // namespace dovrel
