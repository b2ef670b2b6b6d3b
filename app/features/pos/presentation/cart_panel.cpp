/*
 * Builds the cart side of the counter and keeps it in step with PosController: clicks and edits
 * call the controller, and its state changes come back through a watch that runs refresh(). Rows
 * are matched to cart lines by product id and reused once their line has gone. A typed quantity
 * stays in its field until applyQuantityChange() takes or refuses it, so code that needs the final
 * cart calls applyTypedQuantity() first, as holding does. The checkout and printing flags belong
 * to the panel and affect its buttons, not the cart.
 */
#include "features/pos/presentation/cart_panel.h"

#include "core/i18n/translator_provider.h"
#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "core/utils/number_text.h"
#include "core/widgets/apply_on_submit_or_leave.h"
#include "features/pos/application/pos_providers.h"
#include "features/pos/presentation/cart_line_row.h"
#include "features/pos/presentation/held_invoices_sheet.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/modal_backdrop.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

// The order of the entries in the combo box. Each entry carries its enum value as data, so this
// order is free to differ from the enum's.
const OrderType orderTypes[] = {OrderType::cash, OrderType::dineIn, OrderType::delivery,
                                OrderType::app};

QString quantityText(int quantity) { return QString::number(quantity); }

}  // namespace

// The customer field is made by the caller but moved into this panel, which as its parent then
// deletes it. The slots connected here read pos_ when a signal arrives, so it may be set at the
// end.
CartPanel::CartPanel(ProviderContainer& container, QLineEdit* customerField, QWidget* parent)
    : QWidget(parent),
      container_(container),
      customer_(customerField) {
    setObjectName(QStringLiteral("cartPanel"));
    const Translator& translator = *container_.read(translatorProvider);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("cartCount"));
    count_->setAlignment(Qt::AlignCenter);
    count_->setMinimumWidth(28);
    count_->setProperty("role", QStringLiteral("countBubble"));
    auto* title = new QLabel(translator.tr(QStringLiteral("pos.cart")), this);
    title->setProperty("role", QStringLiteral("sheetTitle"));
    clear_ = new QPushButton(QStringLiteral("مسح"), this);
    clear_->setObjectName(QStringLiteral("clearCartButton"));
    // Red only while it can act: an empty cart shows it greyed like the others.
    clear_->setProperty("role", QStringLiteral("dangerText"));
    hold_ = new QPushButton(QStringLiteral("تعليق"), this);
    held_ = new QPushButton(QStringLiteral("معلقة"), this);
    connect(clear_, &QPushButton::clicked, this, [this] {
        pos_.current().clearCart();
        // Clearing a filled field emits textChanged, which also sends the blank label to the
        // controller.
        if (customer_) customer_->clear();
    });
    connect(hold_, &QPushButton::clicked, this, [this] { holdCurrentInvoice(); });
    connect(held_, &QPushButton::clicked, this, [this] { showHeldInvoicesSheet(); });
    auto* header = new QHBoxLayout;
    header->addWidget(count_);
    header->addWidget(title, 1);
    header->addWidget(clear_);
    header->addWidget(hold_);
    header->addWidget(held_);

    auto* customerColumn = new QVBoxLayout;
    customerColumn->addWidget(new QLabel(translator.tr(QStringLiteral("pos.customer")), this));
    customerField->setParent(this);
    customerColumn->addWidget(customerField);
    // textChanged, unlike textEdited, also fires for clear() and setText(), so the label in the
    // state follows when holding or resuming changes the field from code.
    connect(customerField, &QLineEdit::textChanged, this,
            [this](const QString& text) { pos_.current().setCustomerLabel(text); });
    orderType_ = new QComboBox(this);
    orderType_->setObjectName(QStringLiteral("orderType"));
    for (OrderType type : orderTypes) {
        orderType_->addItem(translator.tr(orderTypeLabelKey(type)), static_cast<int>(type));
    }
    // activated is emitted for a user's choice and not for setCurrentIndex(), so refresh() can set
    // the entry without calling back into the controller.
    connect(orderType_, &QComboBox::activated, this, [this](int index) {
        pos_.current().setOrderType(static_cast<OrderType>(orderType_->itemData(index).toInt()));
    });
    auto* typeColumn = new QVBoxLayout;
    typeColumn->addWidget(new QLabel(translator.tr(QStringLiteral("pos.order_type")), this));
    typeColumn->addWidget(orderType_);
    auto* fields = new QHBoxLayout;
    fields->addLayout(customerColumn, 3);
    fields->addLayout(typeColumn, 2);

    empty_ = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(empty_);
    auto* cartIcon = new QLabel(empty_);
    cartIcon->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("shopping_cart"), AppColors::muted(), 48));
    auto* emptyTitle = new QLabel(translator.tr(QStringLiteral("pos.empty_cart")), empty_);
    emptyTitle->setProperty("emphasis", QStringLiteral("bold"));
    auto* emptyBody =
        new QLabel(QStringLiteral("ابدأ بإضافة المنتجات لتظهر تفاصيل الطلب هنا."), empty_);
    emptyBody->setWordWrap(true);
    emptyBody->setAlignment(Qt::AlignCenter);
    emptyColumn->addStretch();
    for (QLabel* l : {cartIcon, emptyTitle}) emptyColumn->addWidget(l, 0, Qt::AlignHCenter);
    // Placed without an alignment so the wrapped text gets the height its width needs.
    emptyColumn->addWidget(emptyBody);
    emptyColumn->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    lines_ = new QWidget(scroll);
    linesLayout_ = new QVBoxLayout(lines_);
    linesLayout_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays behind the rows, which are inserted before it, and keeps a short cart at
    // the top.
    linesLayout_->addStretch();
    scroll->setWidget(lines_);
    scroll_ = scroll;

    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("cartFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    total_ = new QLabel(footer);
    total_->setObjectName(QStringLiteral("cartTotal"));
    auto* caption = new QLabel(QStringLiteral("المبلغ الإجمالي"), footer);
    payNow_ = new QPushButton(QStringLiteral("دفع فوري"), footer);
    payNow_->setObjectName(QStringLiteral("payNowButton"));
    save_ = new QPushButton(footer);
    save_->setObjectName(QStringLiteral("saveSaleButton"));
    save_->setIcon(MaterialIcon::icon(QStringLiteral("save"), AppColors::white()));
    connect(payNow_, &QPushButton::clicked, this, &CartPanel::payNowRequested);
    connect(save_, &QPushButton::clicked, this, &CartPanel::saveRequested);
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->addWidget(total_);
    footerColumn->addWidget(caption);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(payNow_, 1);
    buttons->addWidget(save_);
    footerColumn->addLayout(buttons);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->addLayout(header);
    column->addLayout(fields);
    column->addWidget(empty_, 1);
    column->addWidget(scroll_, 1);
    column->addWidget(footer);

    // Watching starts once the widgets exist, because refresh() touches nearly all of them. The
    // settings are watched too, since they decide whether a new line takes the focus.
    pos_ = ProviderWatch<PosController>(container_, posControllerProvider, this,
                                        [this](PosController&) { refresh(); });
    settings_ = ProviderWatch<OperationalSettingsController>(
        container_, operationalSettingsProvider, this,
        [this](OperationalSettingsController&) { refresh(); });
    refresh();
}

QString CartPanel::money(double amount) const { return StoreMoney(container_).format(amount); }

// Null when the product has no row in the cart; callers must check.
QLineEdit* CartPanel::quantityField(const QString& productId) const {
    const CartLineRow* row = rows_.value(productId);
    return row ? row->quantityField() : nullptr;
}

// While this is set, clearing, holding, the held list and both sale buttons are disabled.
void CartPanel::setCheckoutInProgress(bool running) {
    checkingOut_ = running;
    refresh();
}

// Blocks the pay button alone; saving stays possible.
void CartPanel::setReceiptPrinting(bool printing) {
    printing_ = printing;
    refresh();
}

// Redraws the panel from the current state and may run at any time, also while the cashier is
// typing. Nothing here changes the cart, so a refresh cannot set off another one through the
// controller.
void CartPanel::refresh() {
    const PosState& state = pos_.current().state();
    const bool hasLines = !state.cartItems.isEmpty();
    count_->setText(QString::number(state.totalItems()));
    clear_->setEnabled(!checkingOut_ && state.totalItems() > 0);
    hold_->setEnabled(!checkingOut_ && hasLines);
    held_->setText(state.heldInvoices.isEmpty()
                       ? QStringLiteral("معلقة")
                       : QStringLiteral("معلقة ") + QString::number(state.heldInvoices.size()));
    held_->setEnabled(!checkingOut_);
    for (int i = 0; i < orderType_->count(); ++i) {
        // Found by the stored enum value and not by position; with no match the box stays as it
        // is.
        if (orderType_->itemData(i).toInt() == static_cast<int>(state.orderType)) {
            orderType_->setCurrentIndex(i);
        }
    }
    // The hint and the list share the same space, so exactly one of them is shown.
    empty_->setVisible(!hasLines);
    scroll_->setVisible(hasLines);
    syncLines(state);
    total_->setText(money(state.total()));
    payNow_->setText(checkingOut_ ? QStringLiteral("جاري الإتمام...")
                     : printing_  ? QStringLiteral("جاري الطباعة...")
                                  : QStringLiteral("دفع فوري"));
    // The next sale may be rung up and saved while the receipt prints.
    payNow_->setEnabled(hasLines && !checkingOut_ && !printing_);
    save_->setEnabled(hasLines && !checkingOut_);
    handlePendingQuantityFocus(state);
}

// Works in two passes: the first gives each line a row and puts it in cart order, the second
// retires rows whose product has left. When A, B, C becomes A, C, the row of C moves to position 1
// and the row of B is hidden and kept for reuse while there is room.
void CartPanel::syncLines(const PosState& state) {
    const QString language = container_.read(translatorProvider)->locale();
    QSet<QString> inCart;
    int position = 0;
    for (const CartItem& item : state.cartItems) {
        const QString id = item.product.id;
        inCart.insert(id);
        CartLineRow* row = rows_.value(id);
        if (!row) {
            row = spareRows_.isEmpty() ? newLineRow() : spareRows_.takeLast();
            row->setProductId(id);
            // Written outright, because a reused row still holds the text of its former line and
            // showUnlessTyping() may leave a field alone.
            row->quantityField()->setText(quantityText(item.quantity));
            row->show();
            rows_.insert(id, row);
        }
        // Inserting a row that is already in the layout moves it. Earlier positions are settled by
        // now, so retired and not yet placed rows are pushed down behind the live ones.
        linesLayout_->insertWidget(position++, row);
        // Never overwrite what the cashier is typing.
        showUnlessTyping(row->quantityField(), quantityText(item.quantity));
        row->display(item.product.displayName(language), money(item.unitPrice),
                     money(item.quantity * item.unitPrice), state.selectedCartProductId == id);
    }
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (inCart.contains(it.key())) {
            ++it;
            continue;
        }
        // A hidden widget takes no space in the layout, so a spare row can stay where it is.
        it.value()->hide();
        if (spareRows_.size() < kSpareRows) {
            spareRows_.append(it.value());
        } else {
            // Deferred, because the row's own delete button may still be delivering the click that
            // led here.
            it.value()->deleteLater();
        }
        // erase() returns the next entry, so the loop goes on without stepping over a row.
        it = rows_.erase(it);
    }
}

// The row starts without a product; syncLines() gives it one before showing it. Its signals are
// connected here, once, so reusing a row does not make them fire twice.
CartLineRow* CartPanel::newLineRow() {
    auto* row = new CartLineRow(QString(), lines_);
    // A row serves one line after another: it acts for the line it shows now.
    connect(row, &CartLineRow::removeRequested, this,
            [this, row] { pos_.current().removeItem(row->productId()); });
    connect(row, &CartLineRow::tapped, this,
            [this, row] { pos_.current().selectCartItem(row->productId()); });
    connect(row, &CartLineRow::quantityTapped, this,
            [this, row] { pos_.current().selectCartItem(row->productId(), true); });
    // Typing changes nothing yet: the line takes the figure on Enter, when the field is left and
    // before a sale or a hold, so that a refusal puts back the quantity the edit started from.
    applyOnSubmitOrLeave(row->quantityField(), row, [this, row] {
        return applyQuantityChange(row->productId(), row->quantityField()->text());
    });
    return row;
}

// Turns a focus request in the state into one real focus change. The request stays in the state
// after it is served, so the key tells a new request from an old one.
void CartPanel::handlePendingQuantityFocus(const PosState& state) {
    if (!settings_.current().state().focusQuantityAfterAddingProduct) return;
    if (!state.quantityFocusProductId) return;
    // With key 3 already served, a refresh caused by a customer name still carries 3 and stops
    // here; the next request raises it to 4 and passes. Without this test each refresh would pull
    // the cursor back into the quantity field.
    if (handledFocusKey_ == state.quantityFocusRequestKey) return;
    // Marked before the timer fires, so a second refresh in between does not queue the same
    // request again.
    handledFocusKey_ = state.quantityFocusRequestKey;
    const QString id = *state.quantityFocusProductId;
    QPointer<CartPanel> self(this);
    // Waits until the current event is done. The id is copied and the field looked up again then,
    // because the line or its row may be gone by that time.
    QTimer::singleShot(0, this, [self, id] {
        if (!self || !self->isVisible()) return;
        if (QLineEdit* field = self->quantityField(id)) {
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        }
    });
}

// Returns true when the figure was taken or there was nothing to apply, and false after a refusal.
// If a line stands at 2 and the controller refuses 5, the notice is raised and the field goes back
// to 2.
bool CartPanel::applyQuantityChange(const QString& productId, const QString& text) {
    // A row whose line left the cart (cleared, sold) loses the focus with nothing to apply.
    const auto& lines = pos_.current().state().cartItems;
    if (std::none_of(lines.begin(), lines.end(),
                     [&](const CartItem& item) { return item.product.id == productId; })) {
        return true;
    }
    const std::optional<int> quantity = parseWholeNumber(text);
    // Zero is stopped here because setQuantity() would remove the line for it: a typed 0 is a
    // mistake to report, not a deletion.
    if (quantity && *quantity > 0) {
        if (pos_.current().setQuantity(productId, *quantity)) return true;
        Q_EMIT noticeRaised(QStringLiteral("لا يمكن حفظ هذه الكمية لأن الرصيد الحالي لا يكفي."), true);
    } else {
        Q_EMIT noticeRaised(QStringLiteral("أدخل كمية صحيحة أكبر من صفر."), true);
    }
    restoreQuantity(productId);
    return false;
}

bool CartPanel::applyTypedQuantity() { return applyFocusedField(this); }

// Takes the quantity from the state, which a refused edit has not changed, and selects it so that
// the next digits replace it.
void CartPanel::restoreQuantity(const QString& productId) {
    QLineEdit* field = quantityField(productId);
    if (!field) return;
    for (const CartItem& item : pos_.current().state().cartItems) {
        if (item.product.id == productId) field->setText(quantityText(item.quantity));
    }
    field->selectAll();
}

void CartPanel::holdCurrentInvoice() {
    // A figure still being typed must reach the cart first, or the cart would be held with its old
    // quantity; a refused one stops the hold.
    if (!applyTypedQuantity()) return;
    const QString customer = customer_ ? customer_->text().trimmed() : QString();
    if (pos_.current().holdCurrentInvoice(customer)) {
        // Cleared after success only, so a failed hold keeps the customer's name in the field.
        if (customer_) customer_->clear();
        Q_EMIT noticeRaised(QStringLiteral("تم تعليق الفاتورة الحالية."), false);
    } else {
        Q_EMIT noticeRaised(QStringLiteral("لا توجد منتجات لتعليقها."), true);
    }
}

void CartPanel::showHeldInvoicesSheet() {
    // One sheet at a time: a further request while it exists does nothing.
    if (sheet_) return;
    sheet_ = new HeldInvoicesSheet(
        container_, [this](const QString& id) { resume(id); }, this);
    sheet_->setAttribute(Qt::WA_DeleteOnClose);
    ModalBackdrop::cover(this, sheet_);
    sheet_->open();
}

// Brings a held cart back into an empty counter. A cart with lines is refused first, since
// resuming replaces the cart and its lines would be lost.
void CartPanel::resume(const QString& heldId) {
    PosController& pos = pos_.current();
    if (!pos.state().cartItems.isEmpty()) {
        Q_EMIT noticeRaised(QStringLiteral("علّق أو أفرغ الفاتورة الحالية قبل استرجاع فاتورة أخرى."),
                        true);
        return;
    }
    // Copied before resuming, which changes the state the held list is read from.
    QString label;
    for (const HeldInvoice& held : pos.state().heldInvoices) {
        if (held.id == heldId) label = held.customerLabel;
    }
    if (!pos.resumeHeldInvoice(heldId)) {
        Q_EMIT noticeRaised(QStringLiteral("تعذر استرجاع الفاتورة المعلقة."), true);
        return;
    }
    // The field is not filled by refresh(), so it is set here; otherwise it would not show the
    // resumed cart's customer.
    if (customer_) customer_->setText(label);
    // Reached on success only: after a refusal the sheet stays open.
    if (sheet_) sheet_->close();
    Q_EMIT noticeRaised(QStringLiteral("تم استرجاع الفاتورة."), false);
}

}  // namespace dovrel
