#pragma once

#include "core/state/state_controller.h"

#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The id of the selected cash box: the stored selection, else the first primary box, else
// none. Read once when built; nothing changes or stores it.
class SelectedCashBoxController final : public StateController<std::optional<QString>> {
public:
    static inline const QString storageKey = QStringLiteral("selected_cash_box_id");

    explicit SelectedCashBoxController(ProviderContainer& container);
};

}  // namespace dovrel
