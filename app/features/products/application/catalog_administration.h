#pragma once

#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

namespace dovrel {

class ProviderContainer;

// What a catalog change from the products or categories screens came to: whether it was done
// and the message the screen shows (empty when nothing is said).
struct CatalogOutcome {
    bool done = false;
    QString message;
};

// A picture chosen for a product: the kept copy's path, or what the user is told.
struct ChosenPicture {
    std::optional<QString> path;
    QString failure;
};

// Whether the signed-in user holds "records.delete"; the composition layer answers it.
using DeleteRight = std::function<bool()>;

// The changes the product screens make, through the catalog's operations. Deletes need
// the delete right (none given: refused); a change that could not be stored is said, and the catalog is read again
// from the store so the screens show what is stored. Never throws.
// Said when a quantity is to be written on a branch the store no longer lists.
inline const QString kStockBranchGone =
    QStringLiteral("لم يُحفظ تعديل الرصيد لأن الفرع لم يعد ضمن فروع المتجر.");

class CatalogAdministration {
public:
    CatalogAdministration(ProviderContainer& container, DeleteRight canDelete);

    bool canDelete() const;
    // The id of a product made in the editor: "product-" and the next free number.
    QString newProductId() const;
    // A picture chosen for a product, copied into the app-data folder; no path and a message
    // when it could not be copied or is too large to be a picture.
    ChosenPicture keepProductImage(const QString& source) const;

    // The product's quantity goes to `quantityBranchId`, the branch the editor named, which is
    // refused once the store no longer lists it, as a stock edit is; without one, to the
    // selected branch.
    CatalogOutcome saveProduct(const Product& product, bool isNew,
                               const std::optional<QString>& quantityBranchId = std::nullopt);
    CatalogOutcome duplicateProduct(const QString& id);
    CatalogOutcome deleteProduct(const QString& id);

    // Bulk actions: each in one transaction, silent when done.
    CatalogOutcome setProductsActive(const QStringList& ids, bool isActive);
    CatalogOutcome moveProductsToCategory(const QStringList& ids, const QString& categoryId);
    CatalogOutcome deleteProducts(const QStringList& ids);

    // Sets the current branch's quantity of the product to the counted figure, on the product
    // as it is stored at this moment: the product, its movement (from the quantity stored now)
    // and its audit entry in one transaction. Any 64-bit figure is kept. A product that is gone
    // is refused, never written back. `shownBranchId`, the branch the dialog named, is refused
    // once the store no longer lists it, rather than written on another.
    CatalogOutcome adjustStock(const QString& productId, qint64 newQuantity,
                               const std::optional<QString>& shownBranchId = std::nullopt);

    CatalogOutcome createCategory(const QString& nameAr, const QString& nameEn);
    CatalogOutcome renameCategory(const QString& id, const QString& nameAr, const QString& nameEn);
    CatalogOutcome deleteCategory(const QString& id);

private:
    template <typename Change>
    CatalogOutcome change(const char* what, const QString& failure, const QString& success,
                          Change&& run);
    void forgetUnstored();

    ProviderContainer& container_;
    DeleteRight canDelete_;
};

}  // namespace dovrel
