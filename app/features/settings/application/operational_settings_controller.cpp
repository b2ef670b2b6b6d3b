#include "features/settings/application/operational_settings_controller.h"

namespace dovrel {

OperationalSettingsController::OperationalSettingsController(ProviderContainer& container)
    : SettingsRecordController(container) {
    if (storeHadNoSettings()) {
        // Failure is logged by the write; the defaults stay the state either way.
        static_cast<void>(writeEntries(OperationalSettingsMapping::toMap(state())));
    }
}

}  // namespace dovrel
