#include "features/reports/presentation/sales_report_table_model.h"

#include "core/theme/app_colors.h"
#include "shared/widgets/page_widgets.h"

#include <QFont>
#include <QStringList>

namespace dovrel {

namespace {

const QStringList headers{QStringLiteral("رقم الفاتورة"), QStringLiteral("العميل"),
                          QStringLiteral("الفرع"),        QStringLiteral("النوع"),
                          QStringLiteral("طريقة الدفع"),  QStringLiteral("التاريخ"),
                          QStringLiteral("المدفوع"),      QStringLiteral("المتبقي"),
                          QStringLiteral("الإجمالي")};

}  // namespace

SalesReportTableModel::SalesReportTableModel(Money money, QObject* parent)
    : PagedRowsModel(100, parent), money_(std::move(money)) {}

int SalesReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers.size());
}

QVariant SalesReportTableModel::data(const QModelIndex& index, int role) const {
    const SalesReportRow* sale = rowOf(index);
    if (!sale) return {};
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
            case 0: return sale->number;
            case 1: return sale->customerName;
            case 2: return branchNames_.value(sale->branchId);
            case 3: return typeLabel_(sale->type);
            case 4: return sale->paymentMethodName;
            case 5: return dateTimeText(sale->createdAt);
            case 6: return money_(sale->paidAmount);
            case 7: return money_(sale->remaining());
            case 8: return money_(sale->total);
            default: return {};
        }
    }
    if (role == Qt::ForegroundRole) {
        if (column == 6) return AppColors::green();
        if (column == 7) return sale->remaining() > 0 ? AppColors::errorRed() : AppColors::muted();
        return AppColors::ink();
    }
    if (role == Qt::FontRole && (column == 0 || column == 8)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant SalesReportTableModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section >= 0 && section < headers.size() ? QVariant(headers.at(section)) : QVariant();
}

}  // namespace dovrel
