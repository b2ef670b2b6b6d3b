#pragma once

#include "features/products/application/sliced_products_model.h"
#include "shared/models/product.h"

#include <optional>

namespace dovrel {

// The products the sending branch holds that match the search, in catalog order, each with
// its available quantity there; active and inactive alike. DisplayRole is the Arabic name. The
// search runs in slices (SlicedProductsModel), and so does the count of what the branch holds.
class TransferProductModel final : public SlicedProductsModel {
public:
    enum Role { BarcodeRole = Qt::UserRole + 1, AvailableRole };

    explicit TransferProductModel(QObject* parent);

    // The catalog as the sending branch sees it, through the search (as typed).
    void setProducts(BranchProducts products, const QString& query) {
        search(std::move(products), query);
    }
    // How many products the branch holds, before the search; none while they are still counted.
    std::optional<int> heldCount() const {
        return moreWork() ? std::nullopt : std::optional<int>(held_);
    }
    // The product as stored.
    const Product& productAt(int row) const { return products().stored(catalogIndex(row)); }
    qint64 availableAt(int row) const { return products().stockAt(catalogIndex(row)); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool keeps(qsizetype catalogIndex) const override;
    bool moreWork() const override { return countedTo_ < products().size(); }
    void doWork(qsizetype count) override;
    void productsChanged() override;

private:
    qsizetype countedTo_ = 0;
    int held_ = 0;
};

}  // namespace dovrel
