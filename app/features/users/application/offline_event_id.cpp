#include "features/users/application/offline_event_id.h"

#include "core/platform/platform_services.h"

#include <cstdint>

namespace dovrel {

QString nextOfflineEventId(const QString& type) {
    // UI thread only, like every recorder of events.
    static std::int64_t lastIssued = 0;
    std::int64_t micros = microsSinceEpoch(platform().clock->now());
    if (micros <= lastIssued) micros = lastIssued + 1;
    lastIssued = micros;
    return type + QLatin1Char('-') + QString::number(micros);
}

}  // namespace dovrel
