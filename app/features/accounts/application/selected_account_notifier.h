#pragma once

#include "core/state/value_controller.h"

#include <QString>

#include <optional>

namespace dovrel {

// The account chosen on the account statement; none at start.
using SelectedAccountNotifier = ValueController<std::optional<QString>>;

}  // namespace dovrel
