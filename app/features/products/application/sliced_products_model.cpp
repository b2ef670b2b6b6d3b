/*
 * Fills a product list in short slices driven by a timer. search() sets up the scan, does the
 * first slice and resets the rows; searchOn() does one more slice per timer turn and appends. Both
 * use lookOn(), and isSearching() decides whether the timer goes on.
 */
#include "features/products/application/sliced_products_model.h"

#include "features/products/domain/all_category.h"

#include <QElapsedTimer>

namespace dovrel {

SlicedProductsModel::SlicedProductsModel(QObject* parent) : QAbstractListModel(parent) {
    // An interval of 0 fires once the event loop has handled what is waiting, so input gets its
    // turn between slices.
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, [this] { searchOn(); });
}

void SlicedProductsModel::search(BranchProducts products, const QString& query) {
    // These comparisons need the old products_ and query_, so they come before both are replaced.
    const bool sameCatalog = searched_ && products.sameCatalog(products_);
    const bool newSearch = !sameCatalog || query != query_;
    const bool sameView = searched_ && products == products_;
    if (sameView && !newSearch) return;
    searched_ = true;
    products_ = std::move(products);
    query_ = query;
    if (!sameView) productsChanged();
    QList<qsizetype> rows;
    if (newSearch) {
        scan_.search(products_, query_, allCategoryId);
    } else {
        // Other quantities: what was found stays; the rule is asked again.
        scan_.follow(products_);
    }
    // Back to the start, so that keeps() is asked about every found product again.
    takenAt_ = 0;
    lookOn(rows);
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (isSearching()) {
        if (!slices_.isActive()) slices_.start();
    } else {
        slices_.stop();
    }
}

void SlicedProductsModel::lookOn(QList<qsizetype>& rows) {
    QElapsedTimer clock;
    clock.start();
    // At least one share is done before the clock counts, so each turn makes progress. Found
    // products go first: 2500 waiting are asked about in shares of 1024, 1024 and 452.
    do {
        if (takenAt_ < scan_.found().size()) {
            takeFound(rows, kProductsBetweenReadings);
        } else if (!scan_.isComplete()) {
            scan_.advance(kProductsBetweenReadings);
        } else {
            doWork(kProductsBetweenReadings);
        }
    } while (isSearching() && clock.nsecsElapsed() < kSliceNanoseconds);
}

void SlicedProductsModel::takeFound(QList<qsizetype>& rows, qsizetype count) {
    const QList<qsizetype>& found = scan_.found();
    for (; count > 0 && takenAt_ < found.size(); --count, ++takenAt_) {
        if (keeps(found[takenAt_])) rows.append(found[takenAt_]);
    }
}

void SlicedProductsModel::searchOn() {
    QList<qsizetype> more;
    lookOn(more);
    if (!more.isEmpty()) {
        // The rows only grow while a search goes on: the rows shown stay laid out.
        const int first = static_cast<int>(rows_.size());
        // The last row is inclusive: 5 more below 40 shown are rows 40 to 44.
        beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
        rows_.append(more);
        endInsertRows();
    }
    if (!isSearching()) {
        // Stopped before the callback, so that a search started from it keeps its timer running.
        slices_.stop();
        if (finished_) finished_();
    }
}

int SlicedProductsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

}  // namespace dovrel
