#include "features/shortages/presentation/shortage_list_model.h"

namespace dovrel {

void ShortageListModel::reload(PageSource source) {
    beginResetModel();
    source_ = std::move(source);
    ShortagePage first = source_(std::nullopt, pageSize);
    entries_ = std::move(first.entries);
    nextBelow_ = first.nextBelow;
    endResetModel();
}

void ShortageListModel::setBranchNames(QHash<QString, QString> names) {
    branchNames_ = std::move(names);
    if (!entries_.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(static_cast<int>(entries_.size()) - 1));
    }
}

QString ShortageListModel::branchLabel(const QString& branchId) const {
    return branchNames_.value(branchId, branchId);
}

bool ShortageListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && nextBelow_.has_value();
}

void ShortageListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    ShortagePage next = source_(nextBelow_, pageSize);
    nextBelow_ = next.nextBelow;
    if (next.entries.isEmpty()) return;
    const auto first = static_cast<int>(entries_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(next.entries.size()) - 1);
    entries_.append(std::move(next.entries));
    endInsertRows();
}

int ShortageListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ShortageListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= entries_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return entries_.at(index.row()).itemName;
    }
    return {};
}

}  // namespace dovrel
