/*
 * Settles the selected cash box once, in the constructor. A failed settings read is logged and
 * then treated like a missing selection, so it does not stop the construction.
 */
#include "features/cash_boxes/application/selected_cash_box_controller.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/lenient_json.h"
#include "features/cash_boxes/application/cash_boxes_providers.h"
#include "features/cash_boxes/cash_boxes_log.h"

#include <QDebug>

#include <exception>

namespace dovrel {

SelectedCashBoxController::SelectedCashBoxController(ProviderContainer& container) {
    std::optional<QString> stored;
    try {
        const auto settings = container.read(localDatabaseProvider)->loadPosSettings({storageKey});
        // This key must match storageKey, under which the settings were requested.
        stored = LenientJson::text(settings, "selected_cash_box_id");
    } catch (const std::exception& e) {
        qCWarning(logCashBoxes, "the selected cash box could not be read: %s", e.what());
    }
    if (stored && !stored->isEmpty()) {
        setState(stored);
        return;
    }
    // The boxes are read only when no selection was stored; the first primary one in list order
    // wins.
    for (const CashBox& box : container.read(cashBoxesProvider).state()) {
        if (box.isPrimary) {
            setState(box.id);
            return;
        }
    }
}

}  // namespace dovrel
