/*
 * Keeps the counter's cart, its search and category, and the list of held invoices, publishing
 * each change as a new state. Held invoices live both in the database and in the state's list;
 * writes go to the database first, and the list changes only once they succeed. A resumed invoice
 * leaves the list while its row stays stored, and resumed_ remembers it until the cart is held
 * again, sold or cleared. Products enter the cart through a stock check that is skipped where
 * negative sales are allowed.
 */
#include "features/pos/application/pos_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/new_row_insert.h"
#include "core/database/sqlite_database.h"
#include "core/database/table_rows.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/pos/data/held_invoice_rows.h"
#include "features/pos/data/stored_held_invoices.h"
#include "features/pos/pos_log.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/application/negative_sale_allowed.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace dovrel {

namespace {

// Gives the first match or -1. A product has one line at most when added through addProduct, which
// raises the quantity of an existing line.
qsizetype lineOf(const QList<CartItem>& cart, const QString& productId) {
    for (qsizetype i = 0; i < cart.size(); ++i) {
        if (cart[i].product.id == productId) return i;
    }
    return -1;
}

}  // namespace

PosController::PosController(ProviderContainer& container) : container_(container) {
    // The session's first load may switch the store; it must come before the store is read.
    container_.read(authSessionProvider);
    try {
        StoredHeldInvoices stored = readStoredHeldInvoices(database());
        // These ids tell nextHeldId what is taken; they include a resumed invoice's id, as its row
        // is still stored.
        storedIds_ = std::move(stored.ids);
        setState(state().copyWith({.heldInvoices = std::move(stored.invoices)}));
    } catch (const std::exception& e) {
        qCWarning(logPos, "the held invoices could not be read, they stay as stored: %s",
                 e.what());
    }
}

LocalDatabaseService& PosController::database() const {
    return *container_.read(localDatabaseProvider);
}

// With nextQuantity the question is whether the whole line may have that quantity; without it,
// whether one more piece may be added. With a stock of 3 and 2 in the cart, one more requires 3
// and passes; with 3 in the cart it requires 4 and is refused.
bool PosController::canAddProduct(const Product& product, std::optional<int> nextQuantity) const {
    if (negativeSaleAllowed(container_)) return true;
    const qint64 available =
        container_.read(productInventoryProvider)
            .stockFor(container_.read(selectedBranchProvider).state(), product.id, product.stock);
    qint64 required = 1;  // the cart's lines summed in 64 bits, as the stock
    if (nextQuantity) {
        required = *nextQuantity;
    } else {
        for (const CartItem& item : state().cartItems) {
            if (item.product.id == product.id) required += item.quantity;
        }
    }
    return required <= available;
}

bool PosController::addProduct(const Product& product, QuantityFocus focus) {
    if (!canAddProduct(product)) return false;
    QList<CartItem> cart = state().cartItems;
    const qsizetype line = lineOf(cart, product.id);
    if (line >= 0) {
        cart[line] = cart[line].copyWith(cart[line].quantity + 1);
        // For a product already in the cart the focus argument plays no part: the line grows by
        // one and any quantity focus is cleared.
        setState(state().copyWith({.cartItems = std::move(cart),
                                   .selectedCartProductId = product.id,
                                   .clearQuantityFocusProductId = true}));
        return true;
    }
    cart.append(CartItem{product, 1, product.price});
    if (focus == QuantityFocus::keep) {
        setState(state().copyWith({.cartItems = std::move(cart),
                                   .selectedCartProductId = product.id,
                                   .clearQuantityFocusProductId = true}));
        return true;
    }
    // The key grows with each request, so asking for the focus on the same product again still
    // gives a different state.
    setState(state().copyWith({.cartItems = std::move(cart),
                               .selectedCartProductId = product.id,
                               .quantityFocusProductId = product.id,
                               .quantityFocusRequestKey = state().quantityFocusRequestKey + 1}));
    return true;
}

bool PosController::addByBarcode(const QString& code) {
    const std::optional<Product> product =
        container_.read(productCatalogProvider).findByBarcode(code);
    // An unknown code and a refusal for stock both give false. A scan leaves the quantity field
    // unfocused, ready for the next one.
    return product && addProduct(*product, QuantityFocus::keep);
}

bool PosController::setQuantity(const QString& productId, int quantity) {
    // Zero or less removes the line and counts as success, even when the product was not in the
    // cart.
    if (quantity <= 0) {
        removeItem(productId);
        return true;
    }
    QList<CartItem> cart = state().cartItems;
    const qsizetype line = lineOf(cart, productId);
    // The new quantity replaces the old one, so it is checked as the whole need: a line of 2 set
    // to 5 requires 5, not 7.
    if (line < 0 || !canAddProduct(cart[line].product, quantity)) return false;
    cart[line] = cart[line].copyWith(quantity);
    setState(state().copyWith({.cartItems = std::move(cart), .selectedCartProductId = productId}));
    return true;
}

void PosController::removeItem(const QString& productId) {
    QList<CartItem> cart = state().cartItems;
    cart.removeIf([&](const CartItem& item) { return item.product.id == productId; });
    // Selection and focus are cleared only if they pointed at the removed product. The order type
    // and customer label stay, even when the cart becomes empty.
    setState(state().copyWith({
        .cartItems = std::move(cart),
        .clearSelectedCartProductId = state().selectedCartProductId == productId,
        .clearQuantityFocusProductId = state().quantityFocusProductId == productId,
    }));
}

void PosController::selectCartItem(const QString& productId, bool requestQuantityFocus) {
    if (requestQuantityFocus) {
        setState(
            state().copyWith({.selectedCartProductId = productId,
                              .quantityFocusProductId = productId,
                              .quantityFocusRequestKey = state().quantityFocusRequestKey + 1}));
    } else {
        setState(state().copyWith(
            {.selectedCartProductId = productId, .clearQuantityFocusProductId = true}));
    }
}

void PosController::setSearchQuery(const QString& text) {
    // Kept as typed; FilteredPosProductsController trims and lower-cases its own copy for
    // matching.
    setState(state().copyWith({.searchQuery = text}));
}

void PosController::setCategory(const QString& categoryId) {
    setState(state().copyWith({.selectedCategoryId = categoryId}));
}

void PosController::setOrderType(OrderType type) {
    setState(state().copyWith({.orderType = type}));
}

void PosController::setCustomerLabel(const QString& text) {
    const QString trimmed = text.trimmed();
    setState(state().copyWith({.customerLabel = trimmed.isEmpty() ? cashCustomerLabel : trimmed}));
}

QString PosController::nextHeldId() const {
    // Two holds in the same microsecond take the next free one.
    for (std::int64_t micros = microsSinceEpoch(platform().clock->now());; ++micros) {
        QString id = QString::number(micros);
        if (!storedIds_.contains(id)) return id;
    }
}

bool PosController::holdCurrentInvoice(const QString& customerText) {
    if (state().cartItems.isEmpty()) return false;
    const QString label = customerText.trimmed();
    HeldInvoice held;
    held.id = nextHeldId();
    held.items = state().cartItems;
    held.customerLabel = label.isEmpty() ? cashCustomerLabel : label;
    held.orderType = state().orderType;
    held.createdAt = platform().clock->now();
    try {
        // One transaction for both steps: a cart that was resumed and is held again replaces its
        // old row, and a failure leaves the old row in place without a new one.
        database().runInOperationalTransaction([&](SqliteDatabase& sql) {
            insertNewRow(sql, heldInvoicesTable, heldInvoiceRow(held));
            if (resumed_) deleteRowById(sql, heldInvoicesTable, resumed_->id);
        });
    } catch (const std::exception& e) {
        qCWarning(logPos, "the cart could not be held: %s", e.what());
        return false;
    }
    // Reached only after the transaction succeeded; until then the ids, resumed_ and the cart are
    // as they were.
    if (resumed_) storedIds_.remove(resumed_->id);
    resumed_.reset();
    storedIds_.insert(held.id);
    // A fresh state resets the cart, search, category, order type and customer label. The held
    // list is carried over with the new invoice in front, newest first, and the focus key too, so
    // that it does not return to values already used.
    PosState next;
    next.heldInvoices = state().heldInvoices;
    next.heldInvoices.prepend(held);
    next.quantityFocusRequestKey = state().quantityFocusRequestKey;
    setState(std::move(next));
    return true;
}

bool PosController::resumeHeldInvoice(const QString& id) {
    const auto held = std::find_if(state().heldInvoices.cbegin(), state().heldInvoices.cend(),
                                   [&](const HeldInvoice& h) { return h.id == id; });
    if (held == state().heldInvoices.cend()) return false;
    // A cart with lines is never overwritten; it must be held, sold or cleared first.
    if (!state().cartItems.isEmpty()) return false;
    // Copied because the iterator points into the state's list, which setState replaces below.
    const HeldInvoice resumed = *held;
    // Nothing is deleted from the database here, so an invoice resumed but not finished is still
    // stored at the next start.
    resumed_ = resumed;
    QList<HeldInvoice> remaining = state().heldInvoices;
    remaining.removeIf([&](const HeldInvoice& h) { return h.id == id; });
    PosState::Changes changes{.cartItems = resumed.items,
                              .heldInvoices = std::move(remaining),
                              .orderType = resumed.orderType,
                              .customerLabel = resumed.customerLabel,
                              .clearQuantityFocusProductId = true};
    if (resumed.items.isEmpty()) {
        changes.clearSelectedCartProductId = true;
    } else {
        changes.selectedCartProductId = resumed.items.first().product.id;
    }
    setState(state().copyWith(changes));
    return true;
}

bool PosController::canRemoveHeldInvoices() const {
    return container_.read(permissionAccessProvider).state().can(PermissionKeys::recordsDelete);
}

bool PosController::removeHeldInvoice(const QString& id) {
    // Checked here as well, so a caller that did not ask canRemoveHeldInvoices first is still
    // refused.
    if (!canRemoveHeldInvoices()) return false;
    try {
        // The row goes first: if that fails, the invoice stays in the list just as it stays
        // stored.
        database().deleteOperationalRow(heldInvoicesTable, id);
    } catch (const std::exception& e) {
        qCWarning(logPos, "the held invoice %s could not be removed: %s", qUtf8Printable(id),
                 e.what());
        return false;
    }
    storedIds_.remove(id);
    QList<HeldInvoice> remaining = state().heldInvoices;
    remaining.removeIf([&](const HeldInvoice& h) { return h.id == id; });
    setState(state().copyWith({.heldInvoices = std::move(remaining)}));
    return true;
}

void PosController::clearCart() {
    PosState next;
    next.heldInvoices = state().heldInvoices;
    if (resumed_) {
        // Ids are the microseconds of holding: the list stays newest first.
        const auto later = std::find_if(next.heldInvoices.begin(), next.heldInvoices.end(),
                                        [&](const HeldInvoice& h) {
                                            return h.id.toLongLong() < resumed_->id.toLongLong();
                                        });
        // The resumed invoice goes before the first older one: 200 between 300 and 100, or at the
        // end when none is older. It returns as it was when resumed, without the changes made in
        // the cart.
        next.heldInvoices.insert(later, *resumed_);
        resumed_.reset();
    }
    next.quantityFocusRequestKey = state().quantityFocusRequestKey;
    setState(std::move(next));
}

void PosController::clearSoldCart() {
    if (resumed_) {
        try {
            // Must come before clearCart, which would put the sold invoice back in the list while
            // resumed_ is set.
            database().deleteOperationalRow(heldInvoicesTable, resumed_->id);
            storedIds_.remove(resumed_->id);
            resumed_.reset();
        } catch (const std::exception& e) {
            // Still stored, so it is listed again rather than hidden.
            qCWarning(logPos, "the sold held invoice %s could not be removed: %s",
                     qUtf8Printable(resumed_->id), e.what());
        }
    }
    clearCart();
}

// A resumed invoice returns to the held list here too, and its stored row is untouched.
void PosController::resetSession() { clearCart(); }

}  // namespace dovrel
