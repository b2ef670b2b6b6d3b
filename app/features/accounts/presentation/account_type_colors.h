#pragma once

#include "features/accounts/domain/account_type.h"

#include <QColor>

namespace dovrel {

// The colour of the type's badges and code pills.
QColor accountTypeColor(AccountType type);

}  // namespace dovrel
