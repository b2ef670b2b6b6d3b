#include "features/work_sessions/presentation/work_shift_list_model.h"

#include "core/utils/shown_time.h"
#include "core/theme/app_colors.h"
#include "features/work_sessions/presentation/work_shift_status_style.h"
#include "shared/widgets/record_row_delegate.h"


namespace dovrel {

using Row = RecordRowDelegate;

namespace {

QString timeText(TimePoint t) {
    return QChar(0x2067) + formatShown(t, QStringLiteral("yyyy/MM/dd | hh:mm a")) + QChar(0x2069);
}

}  // namespace

WorkShiftListModel::WorkShiftListModel(BranchName branchName, Money money, QObject* parent)
    : PagedRecordModel(parent), branchName_(std::move(branchName)), money_(std::move(money)) {}

QVariant WorkShiftListModel::recordData(const WorkShift& s, int role) const {
    switch (role) {
        case Qt::DisplayRole:
        case Row::TitleRole: return s.shiftNumber;
        case Row::BadgeTextRole: return workShiftStatusLabel(s.status);
        case Row::BadgeColorRole: return workShiftStatusColor(s.status);
        case Row::SubtitleRole: return s.userName + QStringLiteral(" - ") + branchName_(s.branchId);
        case Row::ColumnsRole:
            return QStringList{timeText(s.openedAt),
                               s.closedAt ? timeText(*s.closedAt) : QStringLiteral("---"),
                               money_(s.totalSales)};
        case Row::ColumnColorsRole:
            return QVariantList{AppColors::ink(), AppColors::ink(), AppColors::brandOrange()};
        case Row::ActionTextRole:
            return s.status == WorkShiftStatus::open ? QStringLiteral("إنهاء") : QString();
        default: return {};
    }
}

}  // namespace dovrel
