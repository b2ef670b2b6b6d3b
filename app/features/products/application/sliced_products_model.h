#pragma once

#include "features/products/domain/branch_products.h"
#include "features/products/domain/product_search_scan.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QTimer>

#include <functional>

namespace dovrel {

// A list of catalog products that a search fills a slice at a time: the first slice at once (for
// a small catalog that is all of it), the rest on later turns of the event loop, each adding what
// it found below the rows already shown, so that a key never holds the window over a whole
// catalog. A query typed on narrows what the last one found. A screen's own rule (active only,
// held by the branch) is asked only of the products the search found.
class SlicedProductsModel : public QAbstractListModel {
public:
    explicit SlicedProductsModel(QObject* parent);

    // The time one slice may take.
    static constexpr qint64 kSliceNanoseconds = 1'000'000;
    // Products a slice looks at before it reads the clock.
    static constexpr qsizetype kProductsBetweenReadings = 1024;

    // The products found for the query (as typed), in catalog order. The same catalog with other
    // quantities keeps what was found and asks the screen's rule again.
    void search(BranchProducts products, const QString& query);
    bool isSearching() const {
        return !scan_.isComplete() || takenAt_ < scan_.found().size() || moreWork();
    }
    // Called when a search that went on over later turns has ended.
    void onSearchFinished(std::function<void()> finished) { finished_ = std::move(finished); }

    const BranchProducts& products() const { return products_; }
    qsizetype catalogIndex(int row) const { return rows_.at(row); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;

protected:
    void setBarcodeInAnyCase(bool anyCase) { scan_.setBarcodeInAnyCase(anyCase); }
    // Whether the found product at this catalog position is listed.
    virtual bool keeps(qsizetype catalogIndex) const = 0;
    // Work of the subclass done in the same slices: whether some is left, and doing a share.
    virtual bool moreWork() const { return false; }
    virtual void doWork(qsizetype) {}
    // Work of the subclass to start over, for new products.
    virtual void productsChanged() {}

private:
    void lookOn(QList<qsizetype>& rows);
    // Asks the screen's rule about up to `count` more of the products found.
    void takeFound(QList<qsizetype>& rows, qsizetype count);
    void searchOn();

    BranchProducts products_;
    QString query_;
    bool searched_ = false;
    ProductSearchScan scan_;
    qsizetype takenAt_ = 0;  // products found that the screen's rule has been asked about
    QList<qsizetype> rows_;
    QTimer slices_;
    std::function<void()> finished_;
};

}  // namespace dovrel
