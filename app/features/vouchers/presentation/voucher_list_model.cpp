/*
 * Turns one voucher into the texts and colours that a record row asks for by role; branch names
 * and amounts go through the two callbacks stored at construction, so the model itself reads no
 * provider or setting.
 */
#include "features/vouchers/presentation/voucher_list_model.h"

#include "core/theme/app_colors.h"
#include "core/utils/shown_time.h"
#include "features/vouchers/presentation/voucher_type_style.h"
#include "shared/widgets/record_row_delegate.h"

#include <QColor>
#include <QStringList>

namespace dovrel {

using Row = RecordRowDelegate;

VoucherListModel::VoucherListModel(BranchName branchName, Money money, QObject* parent)
    : PagedRecordModel(parent), branchName_(std::move(branchName)), money_(std::move(money)) {}

QVariant VoucherListModel::recordData(const Voucher& v, int role) const {
    switch (role) {
        case Qt::DisplayRole:
        case Row::TitleRole: return v.number;
        case Row::BadgeTextRole: return voucherTypeLabel(v.type);
        case Row::BadgeColorRole: return voucherTypeColor(v.type);
        case Row::SubtitleRole: return v.description;
        // A voucher without a party yields an empty string here, not an invalid variant.
        case Row::DetailRole: return v.partyName.value_or(QString());
        case Row::ColumnsRole:
            return QStringList{branchName_(v.branchId), shownTime(v.date, ShownForm::day),
                               money_(v.totalAmount)};
        // The colours match the ColumnsRole texts by position (branch, day, amount), so a change
        // to one list needs the same change in the other.
        case Row::ColumnColorsRole:
            return QVariantList{AppColors::ink(), AppColors::muted(), AppColors::brandOrange()};
        case Row::ActionTextRole: return QStringLiteral("تفاصيل");
        default: return {};
    }
}

}  // namespace dovrel
