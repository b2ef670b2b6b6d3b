/*
 * Feeds a list view with saved purchases one page at a time. reload installs the page source and
 * money formatter and reads the first page; fetchMore then appends pages as the view asks for
 * them. nextBelow_ carries the position from one page to the next, and a page without it ends the
 * reading.
 */
#include "features/purchases/presentation/recent_purchases_model.h"

#include "shared/widgets/page_widgets.h"

namespace dovrel {

void RecentPurchasesModel::reload(PageSource source, std::function<QString(double)> money) {
    beginResetModel();
    source_ = std::move(source);
    money_ = std::move(money);
    // An empty position asks for the first page.
    PurchasePage page = source_(std::nullopt, pageSize);
    purchases_ = std::move(page.purchases);
    nextBelow_ = page.nextBelow;
    more_ = page.nextBelow.has_value();
    endResetModel();
}

int RecentPurchasesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(purchases_.size());
}

QVariant RecentPurchasesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= purchases_.size()) return {};
    const Purchase& p = purchases_.at(index.row());
    switch (role) {
        case Qt::DisplayRole: return p.number;
        // Without a formatter the total falls back to six significant digits, so 1234567 would
        // show as 1.23457e+06.
        case TotalRole: return money_ ? money_(p.total) : QString::number(p.total);
        case SupplierRole: return p.supplierName;
        case DateRole: return dateTimeText(p.createdAt);
        default: return {};
    }
}

bool RecentPurchasesModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && more_;
}

void RecentPurchasesModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !more_ || !source_) return;
    PurchasePage page = source_(nextBelow_, pageSize);
    // Stored before the empty check, so an empty last page still stops further fetching.
    more_ = page.nextBelow.has_value();
    nextBelow_ = page.nextBelow;
    if (page.purchases.isEmpty()) return;
    const int first = static_cast<int>(purchases_.size());
    // The last row is inclusive: 40 rows held and 15 arriving announces rows 40 to 54.
    beginInsertRows({}, first, first + static_cast<int>(page.purchases.size()) - 1);
    purchases_.append(std::move(page.purchases));
    endInsertRows();
}

}  // namespace dovrel
