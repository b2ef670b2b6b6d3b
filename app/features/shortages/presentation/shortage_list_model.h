#pragma once

#include "features/shortages/data/stored_shortages.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

namespace dovrel {

// Shortage entries as rows, read a page at a time as the list scrolls; DisplayRole is the
// item name. The delegates read the entry of a row whole.
class ShortageListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    using PageSource = std::function<ShortagePage(std::optional<std::int64_t>, int)>;
    static constexpr int pageSize = 60;

    // Starts again from the source's first page.
    void reload(PageSource source);
    const ShortageEntry& entry(int row) const { return entries_.at(row); }

    // Branch names by id; an id without one shows itself.
    void setBranchNames(QHash<QString, QString> names);
    QString branchLabel(const QString& branchId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    PageSource source_;
    QList<ShortageEntry> entries_;
    std::optional<std::int64_t> nextBelow_;
    QHash<QString, QString> branchNames_;
};

}  // namespace dovrel
