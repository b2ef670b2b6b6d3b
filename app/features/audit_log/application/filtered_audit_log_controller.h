#pragma once

#include "core/state/controller.h"
#include "core/state/provider_watch.h"
#include "features/audit_log/application/audit_log_controller.h"
#include "features/audit_log/application/audit_log_filters_controller.h"

#include <cstdint>
#include <optional>

namespace dovrel {

// The audit entries that pass the current filters, read from the store a page
// at a time. changed() tells that the trail or the filters changed, so pages
// read before are stale.
class FilteredAuditLogController final : public Controller {
public:
    explicit FilteredAuditLogController(ProviderContainer& container);

    // Up to limit passing entries, newest first, below the given seq (from the
    // newest when none).
    AuditLogPage page(std::optional<std::int64_t> below, int limit) const;

private:
    ProviderWatch<AuditLogController> entries_;
    ProviderWatch<AuditLogFiltersController> filters_;
};

}  // namespace dovrel
