#pragma once

#include "core/utils/local_image_helper.h"
#include "features/products/domain/all_category.h"
#include "features/products/domain/branch_products.h"
#include "features/products/domain/product_search_scan.h"
#include "shared/models/product_category.h"
#include "shared/widgets/product_thumbnail_cache.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>

namespace dovrel {

// The products screen's visible products, for the list and the grid alike. Filters the catalog
// into positions, never copies of the products. A search looks at the products in slices of a
// fraction of a millisecond: the first at once (for a small catalog that is all of it), the rest
// on later turns of the event loop, so that a key never holds the window over 100,000 products;
// a key typed on narrows what the last search found. The rows are shown a page at a time: the
// views ask for more as they scroll. Rows that only grow (a search going on) are added, not laid
// out again.
class ProductsListModel final : public QAbstractListModel {
    Q_OBJECT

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

    // What the screen's search field, category filter and chips let through.
    struct Filters {
        QString query;  // as typed
        QString category = allCategoryId;
        bool lowOnly = false;
        bool showInactive = false;
    };

    explicit ProductsListModel(QObject* parent);

    // Rows added per page; more than a screen holds.
    static constexpr int kPageRows = 150;
    // The time one slice of a search may take.
    static constexpr qint64 kSliceNanoseconds = 1'000'000;
    // Products a slice looks at before it reads the clock, and at least.
    static constexpr qsizetype kProductsBetweenReadings = 2048;

    // The catalog as the branch sees it now, through the filters.
    void show(BranchProducts products, Filters filters, Look look);
    // Whether a search still goes on; the rows shown are those found so far.
    bool isSearching() const { return !scan_.isComplete(); }
    void setSelection(const QSet<QString>* selected);
    // Repaints the checkboxes after the selection changed.
    void selectionChanged();
    Product productAt(int row) const { return products_.at(rows_[row]); }
    // Every visible product, shown or not yet.
    qsizetype visibleCount() const { return rows_.size(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
    // The search went on to its end on a later turn of the event loop.
    void searchFinished();

private:
    // Looks at products until the slice's time is up; adds what passes to `rows`.
    void lookOn(QList<qsizetype>& rows);
    // A later slice of the search: looks on and adds what passes.
    void searchOn();
    // Adds the products found since the chips last looked, as far as the chips let them.
    void takeFound(QList<qsizetype>& rows);
    // Shows these rows: added after the same ones, else laid out again.
    void showRows(QList<qsizetype> rows, bool repaint);
    void fillFirstPage();

    BranchProducts products_;
    Filters filters_;
    bool shownOnce_ = false;
    ProductSearchScan scan_;
    qsizetype chipsAt_ = 0;  // products found that the chips have looked at
    QTimer slices_;
    QList<qsizetype> rows_;
    int shown_ = 0;
    Look look_;
    const QSet<QString>* selected_ = nullptr;
    ProductThumbnailCache images_;
};

}  // namespace dovrel
