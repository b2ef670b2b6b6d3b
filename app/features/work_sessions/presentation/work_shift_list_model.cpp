/*
 * Translates a shift into the roles the record row delegate draws, while the base model does the
 * paging. Branch names and amounts come from functions given at construction, so the model needs
 * no access to the providers.
 */
#include "features/work_sessions/presentation/work_shift_list_model.h"

#include "core/theme/app_colors.h"
#include "features/work_sessions/presentation/work_shift_status_style.h"
#include "features/work_sessions/presentation/work_shift_time_text.h"
#include "shared/widgets/record_row_delegate.h"


namespace dovrel {

using Row = RecordRowDelegate;

WorkShiftListModel::WorkShiftListModel(BranchName branchName, Money money, QObject* parent)
    : PagedRecordModel(parent), branchName_(std::move(branchName)), money_(std::move(money)) {}

QVariant WorkShiftListModel::recordData(const WorkShift& s, int role) const {
    switch (role) {
        case Qt::DisplayRole:
        case Row::TitleRole: return s.shiftNumber;
        case Row::BadgeTextRole: return workShiftStatusLabel(s.status);
        case Row::BadgeColorRole: return workShiftStatusColor(s.status);
        case Row::SubtitleRole: return s.userName + QStringLiteral(" - ") + branchName_(s.branchId);
        // Opening time, closing time and sales. The colours under ColumnColorsRole match by
        // position, so both lists must change together: the third colour belongs to the sales.
        case Row::ColumnsRole:
            return QStringList{workShiftTimeText(s.openedAt),
                               s.closedAt ? workShiftTimeText(*s.closedAt) : QStringLiteral("---"),
                               money_(s.totalSales)};
        case Row::ColumnColorsRole:
            return QVariantList{AppColors::ink(), AppColors::ink(), AppColors::brandOrange()};
        // Only an open shift gets an action text; for any other status it is empty.
        case Row::ActionTextRole:
            return s.status == WorkShiftStatus::open ? QStringLiteral("إنهاء") : QString();
        default: return {};
    }
}

}  // namespace dovrel
