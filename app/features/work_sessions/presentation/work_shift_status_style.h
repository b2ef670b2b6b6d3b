#pragma once

#include "features/work_sessions/domain/work_shift_status.h"

#include <QColor>
#include <QString>

namespace dovrel {

// How the screens show a shift's status: its label and its badge colour.
QString workShiftStatusLabel(WorkShiftStatus status);
QColor workShiftStatusColor(WorkShiftStatus status);

}  // namespace dovrel
