#pragma once

#include "core/state/state_controller.h"

#include <QString>

#include <optional>

namespace dovrel {

// The account chosen on the account statement; none at start.
class SelectedAccountNotifier final : public StateController<std::optional<QString>> {
public:
    void setAccount(const std::optional<QString>& accountId) { setState(accountId); }
};

}  // namespace dovrel
