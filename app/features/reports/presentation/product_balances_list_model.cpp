/*
 * Turns one product balance into the texts, colours and action that the record row delegate asks
 * for by role. Status text and status colour come from two helpers that test the row in the same
 * order, and the branch name is one value shared by all rows, set from outside.
 */
#include "features/reports/presentation/product_balances_list_model.h"

#include "core/theme/app_colors.h"
#include "core/utils/counted_text.h"
#include "core/utils/ltr_text.h"
#include "shared/widgets/record_row_delegate.h"

#include <QStringList>
#include <QVariantList>

namespace dovrel {

using Row = RecordRowDelegate;

namespace {

// Negative is tested before low, so a row that is both shows red. statusText keeps the same order;
// changing one alone would put a text on the wrong colour.
QColor statusColour(const ProductBalanceRow& row) {
    if (row.isNegative()) return AppColors::errorRed();
    if (row.isLow()) return AppColors::amber();
    return AppColors::darkOrange();
}

QString statusText(const ProductBalanceRow& row) {
    if (row.isNegative()) return QStringLiteral("سالب");
    if (row.isLow()) return QStringLiteral("منخفض");
    return QStringLiteral("متوفر");
}

}  // namespace

ProductBalancesListModel::ProductBalancesListModel(Money money, QObject* parent)
    : PagedRecordModel(parent), money_(std::move(money)) {}

QVariant ProductBalancesListModel::recordData(const ProductBalanceRow& r, int role) const {
    switch (role) {
        case Qt::DisplayRole:
        case Row::TitleRole: return r.nameAr;
        case Row::BadgeTextRole: return statusText(r);
        case Row::BadgeColorRole: return statusColour(r);
        // The branch name is the model's, not the row's, so it has to be set before the rows are
        // shown.
        case Row::SubtitleRole:
            return r.categoryName + QStringLiteral(" • ") + branchName_ + QStringLiteral(" • ") +
                   r.barcode;
        case Row::ColumnsRole:
            // "-4" keeps its sign before the digits in right-to-left text.
            return QStringList{ltrText(QString::number(r.stock)), money_(r.costValue()),
                               countedText(r.movementCount, {QStringLiteral("حركة"), QStringLiteral("حركتان"),
                                                              QStringLiteral("حركات")})};
        // Colours pair with the ColumnsRole texts by position: stock, cost value, movements. A
        // stock of -4 is thus red like its badge.
        case Row::ColumnColorsRole:
            return QVariantList{statusColour(r), AppColors::ink(), AppColors::muted()};
        case Row::ActionTextRole: return QStringLiteral("تفاصيل");
        case Row::ActionIconRole: return QStringLiteral("visibility");
        case Row::ActionTonalRole: return true;
        default: return {};
    }
}

}  // namespace dovrel
