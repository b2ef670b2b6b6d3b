/*
 * Serves the counter grid with the front part of a filtered product list and lets that part grow.
 * setProducts swaps in a new list by removing or inserting rows at the end and signalling the
 * surviving rows that may look different, while fetchMore adds up to a page as the view scrolls.
 * Cell values are worked out on demand in data from the list, categories, currency and language
 * last set. Every change of shown_ sits between a begin and an end call, because rowCount reports
 * it to the view.
 */
#include "features/pos/presentation/pos_product_model.h"

#include "core/utils/currency_formatter.h"


#include <algorithm>

namespace dovrel {

void PosProductModel::setProducts(FilteredProducts products, QList<ProductCategory> categories,
                                  QString currency, QString languageCode,
                                  LocalImageHelper::Path logoPath) {
    // Compared before products_ is replaced below. The same rows keep the count already scrolled
    // to; a different list shows at least one page if it has that many.
    const bool sameTiles = products.sameRows(products_);
    const int before = shown_;
    // Tiles that show the same product as before, in the same state, need no repaint: while a
    // search narrows, the first tiles often stay.
    int firstChanged = 0;
    // Equal catalog indexes mean equal tiles only if all of this matches too. Going from indexes
    // 4, 7, 9 to 4, 7, 12 leaves firstChanged at 2, so only row 2 is repainted.
    if (products.products() == products_.products() && categories == categories_ &&
        currency == currency_ && languageCode == language_ &&
        LocalImageHelper::normalize(logoPath) == logoPath_) {
        const int both = static_cast<int>(std::min<qsizetype>(before, products.size()));
        while (firstChanged < both &&
               products.catalogIndex(firstChanged) == products_.catalogIndex(firstChanged)) {
            ++firstChanged;
        }
    }
    // Never a reset: rows go or come at the end of what is shown and the rest is repainted, so
    // the grid keeps its place and lays out only what it shows.
    const int after = static_cast<int>(
        std::min<qsizetype>(products.size(), sameTiles ? before : std::max(before, kPageRows)));
    // Rows go while the old list is still in place. A list of 30 after 120 shown rows removes rows
    // 30 to 119.
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        shown_ = after;
        endRemoveRows();
    }
    products_ = std::move(products);
    categories_ = std::move(categories);
    currency_ = std::move(currency);
    language_ = std::move(languageCode);
    logoPath_ = LocalImageHelper::normalize(logoPath);
    // Rows come after the swap, since the old list may be too short to hold them.
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        shown_ = after;
        endInsertRows();
    }
    const int kept = std::min(before, after);
    if (kept > firstChanged) Q_EMIT dataChanged(index(firstChanged), index(kept - 1));
}

bool PosProductModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && shown_ < products_.size();
}

void PosProductModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // With 240 of 300 rows shown, this stops at 300 rather than 360 and inserts rows 240 to 299.
    const int after =
        static_cast<int>(std::min<qsizetype>(products_.size(), qsizetype{shown_} + kPageRows));
    beginInsertRows({}, shown_, after - 1);
    shown_ = after;
    endInsertRows();
}

int PosProductModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

QVariant PosProductModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const Product& p = products_.stored(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case NameRole:
            return p.displayName(language_);
        case PriceRole:
            return CurrencyFormatter::format(p.price, currency_, language_);
        case StockRole:
            return products_.stockAt(index.row());
        case LowStockRole:
            // Stock equal to the minimum already counts as low.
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
