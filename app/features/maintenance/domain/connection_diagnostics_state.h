#pragma once

#include "core/utils/date_time.h"

#include <QString>

#include <optional>

namespace dovrel {

// The order matters: the sync section colours a status by its position.
enum class ConnectionDiagnosticsStatus { idle, testing, success, failed };

struct ConnectionDiagnosticsState {
    ConnectionDiagnosticsStatus status = ConnectionDiagnosticsStatus::idle;
    QString message = QStringLiteral("لم يتم فحص الاتصال بعد.");
    std::optional<TimePoint> checkedAt{};  // local time of the last finished test

    friend bool operator==(const ConnectionDiagnosticsState&,
                           const ConnectionDiagnosticsState&) = default;
};

}  // namespace dovrel
