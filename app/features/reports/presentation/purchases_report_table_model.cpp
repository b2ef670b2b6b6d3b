#include "features/reports/presentation/purchases_report_table_model.h"

#include "core/theme/app_colors.h"
#include "shared/widgets/page_widgets.h"

#include <QFont>
#include <QStringList>

namespace dovrel {

namespace {

const QStringList headers{QStringLiteral("رقم الفاتورة"), QStringLiteral("المورد"),
                          QStringLiteral("الفرع"),        QStringLiteral("التاريخ"),
                          QStringLiteral("عدد العناصر"),  QStringLiteral("الإجمالي")};

}  // namespace

PurchasesReportTableModel::PurchasesReportTableModel(Money money, QObject* parent)
    : PagedRowsModel(100, parent), money_(std::move(money)) {}

int PurchasesReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers.size());
}

QVariant PurchasesReportTableModel::data(const QModelIndex& index, int role) const {
    const PurchasesReportRow* purchase = rowOf(index);
    if (!purchase) return {};
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
            case 0: return purchase->number;
            case 1: return purchase->supplierName;
            case 2: return branchNames_.value(purchase->branchId);
            case 3: return dateTimeText(purchase->createdAt);
            case 4: return QString::number(purchase->quantity);
            case 5: return money_(purchase->total);
            default: return {};
        }
    }
    if (role == Qt::ForegroundRole) return AppColors::ink();
    if (role == Qt::FontRole && (column == 0 || column == 5)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant PurchasesReportTableModel::headerData(int section, Qt::Orientation orientation,
                                               int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section >= 0 && section < headers.size() ? QVariant(headers.at(section)) : QVariant();
}

}  // namespace dovrel
