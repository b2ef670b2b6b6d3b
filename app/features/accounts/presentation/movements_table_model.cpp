#include "features/accounts/presentation/movements_table_model.h"

#include "core/theme/app_colors.h"

#include <QFont>

namespace dovrel {

void MovementsTableModel::reload(PageSource source, MoneyText money,
                                 QHash<QString, QString> branchNames) {
    beginResetModel();
    source_ = std::move(source);
    money_ = std::move(money);
    branchNames_ = std::move(branchNames);
    JournalEntriesPage first = source_(std::nullopt, pageSize);
    entries_ = std::move(first.entries);
    nextBelow_ = first.nextBelow;
    endResetModel();
}

bool MovementsTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && nextBelow_.has_value();
}

void MovementsTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    JournalEntriesPage page = source_(nextBelow_, pageSize);
    nextBelow_ = page.nextBelow;
    if (page.entries.isEmpty()) return;
    const auto first = static_cast<int>(entries_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(page.entries.size()) - 1);
    entries_.append(std::move(page.entries));
    endInsertRows();
}

int MovementsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int MovementsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MovementsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= entries_.size()) return {};
    const JournalEntry& e = entries_.at(index.row());
    if (role == Qt::FontRole && index.column() == NumberColumn) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ForegroundRole) {
        if (index.column() == DebitColumn) return AppColors::green();
        if (index.column() == CreditColumn) return AppColors::errorRed();
        return AppColors::ink();
    }
    if (role == Qt::ToolTipRole && index.column() == AccountsColumn) {
        return data(index, Qt::DisplayRole);
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case NumberColumn: return e.number;
        case DateColumn: return formatFixed(e.date, QStringLiteral("yyyy/MM/dd HH:mm"));
        case BranchColumn: return branchNames_.value(e.branchId, e.branchId);
        case KindColumn: return journalReferenceTypeLabel(e.referenceType);
        case AccountsColumn: {
            QStringList names;
            for (const JournalEntryLine& line : e.lines) names << line.accountName;
            return names.join(QStringLiteral(" | "));
        }
        case DescriptionColumn: return e.description;
        case DebitColumn: return money_(e.totalDebit);
        case CreditColumn: return money_(e.totalCredit);
        default: return {};
    }
}

QVariant MovementsTableModel::headerData(int section, Qt::Orientation orientation,
                                         int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QStringList titles = {
        QStringLiteral("رقم القيد"), QStringLiteral("التاريخ"),  QStringLiteral("الفرع"),
        QStringLiteral("المرجع"),    QStringLiteral("الحسابات"), QStringLiteral("البيان"),
        QStringLiteral("مدين"),      QStringLiteral("دائن"),     QString()};
    return titles.value(section);
}

}  // namespace dovrel
