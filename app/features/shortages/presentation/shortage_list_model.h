#pragma once

#include "features/shortages/data/stored_shortages.h"

#include "shared/widgets/paged_rows_model.h"

#include <QAbstractListModel>
#include <QHash>

namespace dovrel {

// Shortage entries as rows, read a page at a time as the list scrolls; DisplayRole is the
// item name. The delegates read the entry of a row whole.
class ShortageListModel final
    : public PagedRowsModel<QAbstractListModel, &ShortagePage::entries, &ShortagePage::nextBelow> {
public:
    static constexpr int pageSize = 60;

    explicit ShortageListModel(QObject* parent = nullptr) : PagedRowsModel(pageSize, parent) {}

    const ShortageEntry& entry(int row) const { return rowAt(row); }

    // Branch names by id; an id without one shows itself.
    void setBranchNames(QHash<QString, QString> names);
    QString branchLabel(const QString& branchId) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QHash<QString, QString> branchNames_;
};

}  // namespace dovrel
