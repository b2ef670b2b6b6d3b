#include "features/products/presentation/products_list_model.h"

#include "core/utils/currency_formatter.h"
#include "features/products/domain/all_category.h"
#include "features/products/domain/product_listing.h"

#include <algorithm>

namespace dovrel {

void ProductsListModel::setProducts(FilteredProducts filtered, QList<qsizetype> rows, Look look) {
    // The same rows with new quantities or labels: repainted, not laid out again.
    if (rows == rows_ && filtered.sameRows(filtered_) &&
        LocalImageHelper::normalize(look.logoPath) == look_.logoPath) {
        filtered_ = std::move(filtered);
        look_ = std::move(look);
        look_.logoPath = LocalImageHelper::normalize(look_.logoPath);
        if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    filtered_ = std::move(filtered);
    rows_ = std::move(rows);
    shown_ = static_cast<int>(std::min<qsizetype>(rows_.size(), kPageRows));
    look_ = std::move(look);
    look_.logoPath = LocalImageHelper::normalize(look_.logoPath);
    endResetModel();
}

bool ProductsListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && shown_ < rows_.size();
}

void ProductsListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const int after = static_cast<int>(std::min<qsizetype>(rows_.size(), qsizetype{shown_} + kPageRows));
    beginInsertRows({}, shown_, after - 1);
    shown_ = after;
    endInsertRows();
}

void ProductsListModel::setSelection(const QSet<QString>* selected) { selected_ = selected; }

void ProductsListModel::selectionChanged() {
    if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

int ProductsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

QVariant ProductsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const qsizetype i = rows_[index.row()];
    const Product& p = filtered_.stored(i);
    switch (role) {
        case ProductIdRole: return p.id;
        case Qt::DisplayRole:
        case NameArRole: return p.nameAr;
        case DisplayNameRole: return p.displayName(look_.language);
        case SkuRole: return p.sku;
        case BarcodeRole: return p.barcode;
        case CategoryLabelRole: return categoryLabelOrId(p, look_.categories, look_.language);
        case CardCategoryRole: {
            if (p.categoryId != allCategoryId) {
                const QString label = p.categoryLabel(look_.language, look_.categories);
                if (!label.isEmpty()) return label;
            }
            return p.sku;
        }
        case PriceRole: return CurrencyFormatter::format(p.price, look_.currency, look_.language);
        case StockRole: return filtered_.stockAt(i);
        case LowStockRole: return isLowStock(filtered_.stockAt(i), p.minStock);
        case ActiveRole: return p.isActive;
        case NewRole: return p.isNew;
        case SelectedRole: return selected_ != nullptr && selected_->contains(p.id);
        case ImageRole:
        case ImageIsLogoRole: {
            const QImage* own = nullptr;
            if (const auto path = LocalImageHelper::normalize(p.imagePath)) {
                own = images_.image(*path);
            }
            if (role == ImageIsLogoRole) return own == nullptr;
            if (own) return *own;
            const QImage* logo = look_.logoPath ? images_.image(*look_.logoPath) : nullptr;
            return logo ? *logo : QImage();
        }
        default: return {};
    }
}

}  // namespace dovrel
