#pragma once

#include "features/products/domain/filtered_products.h"
#include "shared/models/product_category.h"

#include "core/utils/local_image_helper.h"
#include "shared/widgets/product_thumbnail_cache.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>

namespace dovrel {

// The counter grid's products, as the filtered provider orders them, a page at a time: the grid
// asks for more as it scrolls, so that a catalog of 100,000 products is never laid out whole.
// A new list changes the rows at the end and repaints the rest; no reset.
class PosProductModel final : public QAbstractListModel {
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PriceRole,
        StockRole,
        LowStockRole,
        BarcodeRole,
        MetaRole,
        NewRole,
        NewBadgeRole,
        ImageRole,          // QImage: the product's image, else the store logo; null for neither
        ImageIsLogoRole,    // whether ImageRole is the store logo
    };

    explicit PosProductModel(QObject* parent) : QAbstractListModel(parent) {}

    // Rows added per page; more than a screen holds.
    static constexpr int kPageRows = 120;

    void setProducts(FilteredProducts products, QList<ProductCategory> categories, QString currency,
                     QString languageCode, LocalImageHelper::Path logoPath = std::nullopt);
    void setNewBadgeText(QString text) { newBadge_ = std::move(text); }
    Product productAt(int row) const { return products_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FilteredProducts products_;
    int shown_ = 0;
    LocalImageHelper::Path logoPath_;
    ProductThumbnailCache images_;
    QList<ProductCategory> categories_;
    QString currency_;
    QString language_;
    QString newBadge_;
};

}  // namespace dovrel
