#pragma once

#include "core/utils/local_image_helper.h"
#include "features/products/domain/filtered_products.h"
#include "shared/models/product_category.h"
#include "shared/widgets/product_thumbnail_cache.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QSet>

namespace dovrel {

// The products screen's visible products, for the list and the grid alike. Holds positions
// into the filtered catalog, never copies of the products, and shows them a page at a time: the
// views ask for more as they scroll, so that a search over 100,000 products never lays out more
// than a few screens.
class ProductsListModel final : public QAbstractListModel {
public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameArRole,
        DisplayNameRole,
        SkuRole,
        BarcodeRole,
        CategoryLabelRole,  // the label, else the category id
        CardCategoryRole,   // the label, else the SKU
        PriceRole,          // money text
        StockRole,
        LowStockRole,
        ActiveRole,
        NewRole,
        SelectedRole,
        ImageRole,        // QImage: the product's picture, else the store logo; null for neither
        ImageIsLogoRole,  // whether ImageRole is the store logo
    };

    struct Look {
        QList<ProductCategory> categories;  // "all" included
        QString currency;
        QString language;
        LocalImageHelper::Path logoPath;
    };

    explicit ProductsListModel(QObject* parent) : QAbstractListModel(parent) {}

    // Rows added per page; more than a screen holds.
    static constexpr int kPageRows = 150;

    void setProducts(FilteredProducts filtered, QList<qsizetype> rows, Look look);
    void setSelection(const QSet<QString>* selected);
    // Repaints the checkboxes after the selection changed.
    void selectionChanged();
    Product productAt(int row) const { return filtered_.at(rows_[row]); }
    // Every visible product, shown or not yet.
    qsizetype visibleCount() const { return rows_.size(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FilteredProducts filtered_;
    QList<qsizetype> rows_;
    int shown_ = 0;
    Look look_;
    const QSet<QString>* selected_ = nullptr;
    ProductThumbnailCache images_;
};

}  // namespace dovrel
