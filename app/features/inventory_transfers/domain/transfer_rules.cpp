/*
 * Decides whether a transfer may be saved, how an added product changes the items and which
 * products a search offers. The functions keep no state: refusal() gets its branch, product and
 * stock lookups from the caller, so the rules do not depend on where these come from.
 */
#include "features/inventory_transfers/domain/transfer_rules.h"

#include "core/utils/number_text.h"

namespace dovrel::TransferRules {

std::optional<QString> refusal(const QString& fromBranchId, const QString& toBranchId,
                               const std::function<bool(const QString&)>& takesDocuments,
                               const QList<InventoryTransferItem>& items,
                               const std::function<const Product*(const QString&)>& findProduct,
                               const std::function<qint64(const Product&)>& available) {
    if (fromBranchId == toBranchId) return TransferMessages::sameBranch;
    // A branch chosen before a sync or a delete took it from the list.
    if (!takesDocuments(fromBranchId)) return TransferMessages::sendingBranchGone;
    if (!takesDocuments(toBranchId)) return TransferMessages::receivingBranchGone;
    if (items.isEmpty()) return TransferMessages::noItems;
    // Each item is compared with the stock on its own, which relies on one item per product, as
    // withAdded() keeps it. A quantity equal to the stock passes: 5 of 5 is accepted, 6 of 5
    // refused.
    for (const InventoryTransferItem& item : items) {
        if (item.quantity < 1) return TransferMessages::quantityNotPositive;
        const Product* product = findProduct(item.productId);
        if (!product) return TransferMessages::productNotFound;
        if (available(*product) < item.quantity) {
            return TransferMessages::notEnoughStock + product->nameAr + QLatin1Char('.');
        }
    }
    return std::nullopt;
}

QList<InventoryTransferItem> withAdded(QList<InventoryTransferItem> draft, const Product& product,
                                       int amount) {
    // The list is a copy, so the caller's own stays as it was. An item of 2 raised by 3 becomes 5
    // and keeps the name it was made with.
    for (InventoryTransferItem& item : draft) {
        if (item.productId == product.id) {
            item.quantity += amount;
            return draft;
        }
    }
    draft.append(InventoryTransferItem{product.id, product.nameAr, amount});
    return draft;
}

int typedAmount(const QString& text) { return parseWholeNumber(text).value_or(0); }

bool isOffered(const Product& product, qint64 available, const QString& loweredSearch) {
    if (available <= 0) return false;
    if (loweredSearch.isEmpty()) return true;
    for (const QString* field :
         {&product.nameAr, &product.nameEn, &product.barcode, &product.sku}) {
        // Just the field is lowered here; a search text with capitals in it would match nothing.
        if (field->toLower().contains(loweredSearch)) return true;
    }
    return false;
}

}  // namespace dovrel::TransferRules
