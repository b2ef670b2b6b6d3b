#pragma once

#include "features/purchases/data/stored_purchases.h"

#include <QAbstractListModel>

#include <functional>

namespace dovrel {

class StoreMoney;

// Saved purchases newest first, read a page at a time as the list scrolls. DisplayRole is the
// number.
class RecentPurchasesModel final : public QAbstractListModel {
public:
    enum Role { TotalRole = Qt::UserRole + 1, SupplierRole, DateRole };
    using PageSource = std::function<PurchasePage(std::optional<std::int64_t>, int)>;
    static constexpr int pageSize = 40;

    using QAbstractListModel::QAbstractListModel;

    // Starts again from the first page.
    void reload(PageSource source, std::function<QString(double)> money);
    const Purchase& purchase(int row) const { return purchases_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    PageSource source_;
    std::function<QString(double)> money_;
    QList<Purchase> purchases_;
    std::optional<std::int64_t> nextBelow_;
    bool more_ = false;
};

}  // namespace dovrel
