/*
 * Turns the filtered catalog into rows for the item views: a row number indexes rows_, whose
 * entries are positions in products_. show() compares the new input with the last, then restarts
 * the search, reapplies the chips or just repaints. A timer with no interval carries an unfinished
 * search on through searchOn(), and takeFound() passes the finds through the chips into the rows.
 * The views know of the first shown_ rows, so rows_ may run ahead until fetchMore() uncovers more.
 */
#include "features/products/presentation/products_list_model.h"

#include "core/utils/currency_formatter.h"
#include "features/products/domain/all_category.h"
#include "features/products/domain/product_listing.h"

#include <QElapsedTimer>

#include <algorithm>

namespace dovrel {

ProductsListModel::ProductsListModel(QObject* parent) : QAbstractListModel(parent) {
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &ProductsListModel::searchOn);
}

void ProductsListModel::show(BranchProducts products, Filters filters, Look look) {
    // Normalized before the comparison below, because look_ keeps the normalized path; a raw one
    // could pass for a change although the logo is the same.
    look.logoPath = LocalImageHelper::normalize(look.logoPath);
    // These three flags compare the new input with the members, so they have to be worked out
    // before the moves below overwrite the members.
    const bool searchChanged = !shownOnce_ || !products.sameCatalog(products_) ||
                               filters.query != filters_.query ||
                               filters.category != filters_.category;
    const bool chipsChanged =
        filters.lowOnly != filters_.lowOnly || filters.showInactive != filters_.showInactive;
    const bool repaint = !(products == products_) || look.categories != look_.categories ||
                         look.currency != look_.currency || look.language != look_.language ||
                         look.logoPath != look_.logoPath;
    shownOnce_ = true;
    products_ = std::move(products);
    filters_ = std::move(filters);
    look_ = std::move(look);
    if (searchChanged) {
        scan_.search(products_, filters_.query, filters_.category);
        // The finds are read from their start again, since a new search may hold other products.
        chipsAt_ = 0;
        QList<qsizetype> rows;
        lookOn(rows);
        showRows(std::move(rows), repaint);
    } else if (chipsChanged || (repaint && filters_.lowOnly)) {
        // New quantities may move products in or out of the low-stock chip.
        scan_.follow(products_);
        chipsAt_ = 0;
        QList<qsizetype> rows;
        takeFound(rows);
        showRows(std::move(rows), repaint);
    } else {
        scan_.follow(products_);
        if (repaint && shown_ > 0) Q_EMIT dataChanged(index(0), index(shown_ - 1));
    }
    if (isSearching()) {
        if (!slices_.isActive()) slices_.start();
    } else {
        slices_.stop();
    }
}

void ProductsListModel::lookOn(QList<qsizetype>& rows) {
    QElapsedTimer clock;
    clock.start();
    // Looks at one batch of 2048 products before it reads the clock, so a slice makes progress
    // even when the time is already up.
    do {
        scan_.advance(kProductsBetweenReadings);
        takeFound(rows);
    } while (isSearching() && clock.nsecsElapsed() < kSliceNanoseconds);
}

void ProductsListModel::searchOn() {
    // The rows only grow while a search goes on.
    lookOn(rows_);
    fillFirstPage();
    if (!isSearching()) {
        slices_.stop();
        Q_EMIT searchFinished();
    }
}

// chipsAt_ marks how far into the finds the chips have looked, so a later slice tests just the new
// ones. Setting it to 0 has them all tested again.
void ProductsListModel::takeFound(QList<qsizetype>& rows) {
    const QList<qsizetype>& found = scan_.found();
    for (; chipsAt_ < found.size(); ++chipsAt_) {
        const qsizetype i = found[chipsAt_];
        if (passesProductChips(products_, i, filters_.lowOnly, filters_.showInactive)) {
            rows.append(i);
        }
    }
}

void ProductsListModel::showRows(QList<qsizetype> rows, bool repaint) {
    // The same rows, or more after them: the rows shown stay laid out.
    const bool grows = rows.size() >= rows_.size() &&
                       std::equal(rows_.cbegin(), rows_.cend(), rows.cbegin());
    // The size is tested first because std::equal reads rows_.size() entries of `rows`. Rows 2, 5
    // followed by 2, 5, 9 count as grown; 2, 9, 11 lead to a reset.
    if (!grows) {
        beginResetModel();
        rows_ = std::move(rows);
        shown_ = static_cast<int>(std::min<qsizetype>(rows_.size(), kPageRows));
        endResetModel();
        return;
    }
    rows_ = std::move(rows);
    if (repaint && shown_ > 0) Q_EMIT dataChanged(index(0), index(shown_ - 1));
    fillFirstPage();
}

void ProductsListModel::fillFirstPage() {
    // A page not yet full takes new rows at once; a full one lets the views fetch them.
    if (shown_ >= kPageRows || shown_ >= rows_.size()) return;
    // With 40 rows shown and 400 found, rows 40 to 149 are inserted and the rest wait for
    // fetchMore().
    const int after = static_cast<int>(std::min<qsizetype>(rows_.size(), kPageRows));
    beginInsertRows({}, shown_, after - 1);
    shown_ = after;
    endInsertRows();
}

bool ProductsListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && shown_ < rows_.size();
}

void ProductsListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Summed as qsizetype so that the addition can't overflow an int. With 320 rows, 150 shown
    // become 300, then 320.
    const int after = static_cast<int>(std::min<qsizetype>(rows_.size(), qsizetype{shown_} + kPageRows));
    beginInsertRows({}, shown_, after - 1);
    shown_ = after;
    endInsertRows();
}

// The set is borrowed, not copied, so it must outlive its use here, and its owner has to call
// selectionChanged() after changing it.
void ProductsListModel::setSelection(const QSet<QString>* selected) { selected_ = selected; }

void ProductsListModel::selectionChanged() {
    if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

int ProductsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

QVariant ProductsListModel::data(const QModelIndex& index, int role) const {
    // Checked against shown_ and not rows_.size(), as the views haven't been told of the rows
    // beyond it.
    if (!index.isValid() || index.row() >= shown_) return {};
    const qsizetype i = rows_[index.row()];
    const Product& p = products_.stored(i);
    switch (role) {
        case ProductIdRole: return p.id;
        case Qt::DisplayRole:
        case NameArRole: return p.nameAr;
        case DisplayNameRole: return p.displayName(look_.language);
        case SkuRole: return p.sku;
        case BarcodeRole: return p.barcode;
        case CategoryLabelRole: return categoryLabelOrId(p, look_.categories, look_.language);
        case CardCategoryRole: {
            // A product filed under the "all" id has no category of its own to name, so its card
            // falls back to the SKU.
            if (p.categoryId != allCategoryId) {
                const QString label = p.categoryLabel(look_.language, look_.categories);
                if (!label.isEmpty()) return label;
            }
            return p.sku;
        }
        case PriceRole: return CurrencyFormatter::format(p.price, look_.currency, look_.language);
        case StockRole: return products_.stockAt(i);
        case LowStockRole: return isLowStock(products_.stockAt(i), p.minStock);
        case ActiveRole: return p.isActive;
        case NewRole: return p.isNew;
        case SelectedRole: return selected_ != nullptr && selected_->contains(p.id);
        case ImageRole:
        case ImageIsLogoRole: {
            // The product's own picture comes first. Without one, ImageIsLogoRole is true and
            // ImageRole gives the logo, or a null image if there is no logo either.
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
