#pragma once

#include "core/state/state_controller.h"
#include "features/pos/domain/pos_state.h"

#include <QSet>
#include <QString>

#include <optional>

namespace dovrel {

class LocalDatabaseService;
class ProviderContainer;

// The counter's cart, held carts and grid choices. Only held carts are stored (held_invoices):
// they are read while the controller is built and survive clearing, selling, the session reset
// and restarts. A hold, resume or discard that cannot be stored changes nothing and answers
// false. UI thread only.
class PosController final : public StateController<PosState> {
public:
    explicit PosController(ProviderContainer& container);

    // Whether a new line asks for its quantity field's focus.
    enum class QuantityFocus { request, keep };

    // One more of the product, within the stock rule. A new line takes the product's price as
    // its unit price and, unless told to keep it, asks for its quantity field's focus.
    bool addProduct(const Product& product, QuantityFocus focus = QuantityFocus::request);
    // A scanned code: the focus stays in the search field for the scanner's next code.
    bool addByBarcode(const QString& code);
    // 0 or less removes the line; more than the stock rule allows changes nothing.
    bool setQuantity(const QString& productId, int quantity);
    void removeItem(const QString& productId);
    void selectCartItem(const QString& productId, bool requestQuantityFocus = false);
    void setSearchQuery(const QString& text);
    void setCategory(const QString& categoryId);
    void setOrderType(OrderType type);
    // Trimmed; blank means the cash customer.
    void setCustomerLabel(const QString& text);

    // Parks the cart and starts an empty one; false for an empty cart. A resumed cart held
    // again replaces its stored row in the same transaction.
    bool holdCurrentInvoice(const QString& customerText);
    // The held cart becomes the cart as it was held, without a stock check. Its stored row
    // stays until the cart is recorded as a sale or held again, so a crash loses nothing.
    bool resumeHeldInvoice(const QString& id);
    // Whether the user may delete held carts ("records.delete").
    bool canRemoveHeldInvoices() const;
    // A guarded delete: false, changing nothing, unless the user holds "records.delete" and
    // the row could be deleted.
    bool removeHeldInvoice(const QString& id);
    // Back to an empty cart; held carts and the focus request key stay. A resumed cart that
    // was not sold is listed as held again: it is still stored.
    void clearCart();
    // The cart was recorded as a sale: a resumed cart's stored row goes, then the cart empties.
    void clearSoldCart();
    // The same, after a work shift was opened or closed. Held carts are stored records and
    // stay too.
    void resetSession();

private:
    // Selling beyond stock needs the operational switch and "pos.negative_sale".
    bool canAddProduct(const Product& product,
                       std::optional<int> nextQuantity = std::nullopt) const;
    QString nextHeldId() const;
    LocalDatabaseService& database() const;

    ProviderContainer& container_;
    QSet<QString> storedIds_;  // every stored held cart, read or not
    std::optional<HeldInvoice> resumed_;  // the held cart now in the cart, still stored
};

}  // namespace dovrel
