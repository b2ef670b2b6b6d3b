#pragma once

#include "features/accounts/domain/account.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The code proposed for a new account. Under a parent: its highest child code (children
// ordered by code as text) plus 1, else the parent's code times 10 plus 1. Otherwise, or when
// those codes are not whole numbers: the highest code of the chart plus 10 (codes that are not
// whole numbers count as 0), "1110" for an empty chart.
QString suggestNextAccountCode(const QList<Account>& chart, const std::optional<QString>& parentId);

}  // namespace dovrel
