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

    // One more of the product, within the stock rule. A new line takes the product's price as
    // its unit price and asks for its quantity field's focus.
    bool addProduct(const Product& product);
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

    // Parks the cart and starts an empty one; false for an empty cart.
    bool holdCurrentInvoice(const QString& customerText);
    // The held cart becomes the cart as it was held, without a stock check.
    bool resumeHeldInvoice(const QString& id);
    // A guarded delete: false, changing nothing, unless the user holds "records.delete".
    bool removeHeldInvoice(const QString& id);
    // Back to an empty cart; held carts and the focus request key stay.
    void clearCart();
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
};

}  // namespace dovrel
