/*
 * Wraps the shift page and figure queries for callers that hold only a container, supplying the
 * database and turning exceptions into a logged, empty result.
 */
#include "features/work_sessions/application/work_shift_listing.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/work_sessions/work_sessions_log.h"

#include <exception>

namespace dovrel {

WorkShiftPage workShiftPage(ProviderContainer& container, const WorkShiftFiltersState& filters,
                            std::optional<std::int64_t> below, int limit) {
    try {
        return readWorkShiftPage(*container.read(localDatabaseProvider), filters, below, limit,
                                 platform().clock->now());
    } catch (const std::exception& e) {
        qCWarning(logWorkSessions, "the work shifts could not be read: %s", e.what());
        // An empty page has no nextBelow, so to the caller a failed read looks like the end of the
        // list.
        return {};
    }
}

WorkShiftFigures workShiftFigures(ProviderContainer& container) {
    try {
        return readWorkShiftFigures(*container.read(localDatabaseProvider));
    } catch (const std::exception& e) {
        qCWarning(logWorkSessions, "the work shift figures could not be read: %s", e.what());
        // All figures are zero here, the same as for a store without shifts.
        return {};
    }
}

}  // namespace dovrel
