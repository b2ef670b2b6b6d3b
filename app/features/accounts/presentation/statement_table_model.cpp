#include "features/accounts/presentation/statement_table_model.h"

#include "core/theme/app_colors.h"

#include <QFont>

namespace dovrel {

void StatementTableModel::reload(PageSource source, MoneyText money) {
    beginResetModel();
    source_ = std::move(source);
    money_ = std::move(money);
    StatementPage first = source_(std::nullopt, pageSize);
    rows_ = std::move(first.rows);
    next_ = first.next;
    endResetModel();
}

bool StatementTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && next_.has_value();
}

void StatementTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    StatementPage page = source_(next_, pageSize);
    next_ = page.next;
    if (page.rows.isEmpty()) return;
    const auto first = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(page.rows.size()) - 1);
    rows_.append(std::move(page.rows));
    endInsertRows();
}

int StatementTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StatementTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StatementTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const StatementRow& r = rows_.at(index.row());
    if (role == Qt::FontRole && index.column() == ReferenceColumn) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ForegroundRole) {
        if (index.column() == DebitColumn) return AppColors::green();
        if (index.column() == CreditColumn) return AppColors::errorRed();
        return AppColors::ink();
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case DateColumn: return formatFixed(r.date, QStringLiteral("yyyy/MM/dd"));
        case ReferenceColumn: return r.reference;
        case DescriptionColumn: return r.description;
        case DebitColumn: return money_(r.debit);
        case CreditColumn: return money_(r.credit);
        case BalanceColumn: return money_(r.runningBalance);
        default: return {};
    }
}

QVariant StatementTableModel::headerData(int section, Qt::Orientation orientation,
                                         int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QStringList titles = {QStringLiteral("التاريخ"), QStringLiteral("المرجع"),
                                       QStringLiteral("البيان"),  QStringLiteral("مدين"),
                                       QStringLiteral("دائن"),    QStringLiteral("الرصيد")};
    return titles.value(section);
}

}  // namespace dovrel
