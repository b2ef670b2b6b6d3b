/*
 * Gives the shared snack bar its look for shift dialogs: red, bold and at the top edge.
 */
#include "features/work_sessions/presentation/shift_notice.h"

#include "core/theme/app_colors.h"

namespace dovrel {

ShiftNotice::ShiftNotice(QWidget* dialog) : SnackBar(dialog) {
    setObjectName(QStringLiteral("shiftNotice"));
    setLook({.edge = Qt::TopEdge, .background = AppColors::errorRed(), .weight = QFont::Bold});
}

}  // namespace dovrel
