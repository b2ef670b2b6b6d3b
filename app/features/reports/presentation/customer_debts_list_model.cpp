#include "features/reports/presentation/customer_debts_list_model.h"

#include "core/theme/app_colors.h"
#include "shared/widgets/record_row_delegate.h"

#include <QStringList>
#include <QVariantList>

namespace dovrel {

using Row = RecordRowDelegate;

namespace {

QString orDashes(const QString& text) { return text.isEmpty() ? QStringLiteral("---") : text; }

}  // namespace

CustomerDebtsListModel::CustomerDebtsListModel(Money money, QObject* parent)
    : QAbstractListModel(parent), money_(std::move(money)) {}

void CustomerDebtsListModel::setRows(QList<CustomerDebtRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int CustomerDebtsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CustomerDebtsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const CustomerDebtRow& r = rows_.at(index.row());
    const bool owes = r.remaining() > 0;
    switch (role) {
        case Qt::DisplayRole:
        case Row::TitleRole: return r.name;
        case Row::BadgeTextRole: return QString::number(index.row() + 1);
        case Row::BadgeColorRole: return owes ? AppColors::errorRed() : AppColors::green();
        case Row::SubtitleRole:
            return orDashes(r.phone) + QStringLiteral(" • ") + r.branchName + QStringLiteral(" • ") +
                   orDashes(r.address);
        case Row::ColumnsRole:
            return QStringList{r.typeName.toLower().contains(QStringLiteral("supplier"))
                                   ? QStringLiteral("مورد")
                                   : QStringLiteral("عميل"),
                               money_(r.balance), money_(r.remaining())};
        case Row::ColumnColorsRole: {
            const QColor remaining = r.remaining() > 0   ? AppColors::errorRed()
                                     : r.remaining() < 0 ? AppColors::green()
                                                         : AppColors::muted();
            return QVariantList{AppColors::darkOrange(), AppColors::ink(), remaining};
        }
        case Row::ActionTextRole: return QStringLiteral("تسديد");
        case Qt::ToolTipRole: return QStringLiteral("انقر على البطاقة لعرض كشف العميل");
        default: return {};
    }
}

}  // namespace dovrel
