#include "features/pos/presentation/pos_product_model.h"

#include "core/utils/currency_formatter.h"


namespace dovrel {

void PosProductModel::setProducts(FilteredProducts products, QList<ProductCategory> categories,
                                  QString currency, QString languageCode,
                                  LocalImageHelper::Path logoPath) {
    // The same tiles with new quantities or labels: repainted, not laid out
    // again.
    if (products.sameRows(products_) &&
        LocalImageHelper::normalize(logoPath) == logoPath_) {
        products_ = std::move(products);
        categories_ = std::move(categories);
        currency_ = std::move(currency);
        language_ = std::move(languageCode);
        if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    logoPath_ = LocalImageHelper::normalize(logoPath);
    products_ = std::move(products);
    categories_ = std::move(categories);
    currency_ = std::move(currency);
    language_ = std::move(languageCode);
    endResetModel();
}

int PosProductModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(products_.size());
}

QVariant PosProductModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= products_.size()) return {};
    const Product& p = products_.stored(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case NameRole:
            return p.displayName(language_);
        case PriceRole:
            return CurrencyFormatter::format(p.price, currency_, language_);
        case StockRole:
            return products_.stockAt(index.row());
        case LowStockRole:
            return products_.stockAt(index.row()) <= p.minStock;
        case BarcodeRole:
            return p.barcode;
        case MetaRole:
            for (const ProductCategory& c : categories_) {
                if (c.id == p.categoryId) return c.label(language_);
            }
            return p.sku;
        case NewRole:
            return p.isNew;
        case NewBadgeRole:
            return newBadge_;
        case ImageRole:
        case ImageIsLogoRole: {
            const QImage* own = nullptr;
            if (const auto path = LocalImageHelper::normalize(p.imagePath)) own = images_.image(*path);
            if (role == ImageIsLogoRole) return own == nullptr;
            if (own) return *own;
            const QImage* logo = logoPath_ ? images_.image(*logoPath_) : nullptr;
            return logo ? *logo : QImage();
        }
        default:
            return {};
    }
}

}  // namespace dovrel
