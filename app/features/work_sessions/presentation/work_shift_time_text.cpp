/*
 * Wraps the formatted shift time in Unicode right-to-left isolate marks, whatever text surrounds
 * it.
 */
#include "features/work_sessions/presentation/work_shift_time_text.h"

#include "core/utils/shown_time.h"

namespace dovrel {

QString workShiftTimeText(TimePoint time) {
    return QChar(0x2067) + shownTime(time, ShownForm::shiftTime) +
           QChar(0x2069);
}

}  // namespace dovrel
