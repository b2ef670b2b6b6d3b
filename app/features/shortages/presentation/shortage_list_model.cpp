/*
 * Gives views the item name of each shortage and keeps a table of branch names by id, from which
 * branchLabel() answers.
 */
#include "features/shortages/presentation/shortage_list_model.h"

#include "features/branches/domain/branch_lookup.h"

namespace dovrel {

void ShortageListModel::setBranchNames(QHash<QString, QString> names) {
    branchNames_ = std::move(names);
    // With no rows the last index would be -1, so there is nothing valid to announce.
    if (!rows().isEmpty()) {
        Q_EMIT dataChanged(index(0), index(static_cast<int>(rows().size()) - 1));
    }
}

QString ShortageListModel::branchLabel(const QString& branchId) const {
    return branchNames_.value(branchId, unknownBranchName);
}

QVariant ShortageListModel::data(const QModelIndex& index, int role) const {
    const ShortageEntry* e = rowOf(index);
    if (e == nullptr) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return e->itemName;
    }
    return {};
}

}  // namespace dovrel
