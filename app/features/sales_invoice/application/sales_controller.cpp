/*
 * Keeps the one sale draft being edited and turns it into stored sales. An edit copies the draft
 * out of the state, changes the copy and sets a new state, which emits changed; edits of lines or
 * amounts are recalculated on the way. Saving checks the draft, has its effects recorded and then
 * starts an empty draft. The row count, last sale number and last position are read from the store
 * once and then counted on in memory, so both ways of saving call ensureRestored before they
 * write.
 */
#include "features/sales_invoice/application/sales_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/new_row_insert.h"
#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/utils/document_number_generator.h"
#include "core/utils/money_rounding.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/auth/application/auth_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/application/negative_sale_allowed.h"
#include "features/sales_invoice/application/sale_recording.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "features/sales_invoice/data/stored_sales.h"
#include "features/sales_invoice/domain/sale_ids.h"
#include "features/sales_invoice/domain/sale_recalculation.h"
#include "features/sales_invoice/sales_invoice_log.h"
#include "features/users/application/users_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"

#include <QDebug>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

namespace dovrel {

SalesController::SalesController(ProviderContainer& container) : container_(container) {
    // The session's first load may switch the store; it must come before the store is read.
    container_.read(authSessionProvider);
    // A failure is logged and not passed on, so the controller still comes up with a draft to
    // edit. Both ways of saving try the restore again.
    try {
        ensureRestored();
    } catch (const std::exception& e) {
        qCWarning(logSalesInvoice,
            "the sales could not be restored; none is recorded until they can "
            "be read: %s",
            e.what());
    }
    selectedBranch_ = ProviderWatch<SelectedBranchNotifier>(
        container_, selectedBranchProvider, this,
        [this](SelectedBranchNotifier& selected) { followSelectedBranch(selected.state()); });
    startDraft(createEmptyDraft());
}

// Each change of the draft in this class ends here. The state is replaced before the signal, so
// listeners read the new one.
void SalesController::setState(SalesState next) {
    state_ = std::move(next);
    Q_EMIT changed();
}

void SalesController::ensureRestored() {
    if (restored_) return;
    const SalesCounters counters = readSalesCounters(*container_.read(localDatabaseProvider));
    // Set after the read, so a read that throws leaves the counters as they were and the next call
    // tries again. Once set, later calls return early and don't overwrite counters that
    // afterStored has raised.
    restored_ = true;
    rows_ = counters.rows;
    lastSaleNumber_ = counters.lastSaleNumber;
    lastPosition_ = counters.lastPosition;
}

// A failed read also gives an empty list, so callers can't tell it from an offset past the last
// sale; the log does.
QList<Sale> SalesController::storedSales(qsizetype offset, qsizetype limit) const {
    try {
        return readSales(*container_.read(localDatabaseProvider), offset, limit);
    } catch (const std::exception& e) {
        qCWarning(logSalesInvoice, "the stored sales could not be read: %s", e.what());
        return {};
    }
}

int SalesController::nextSequence() const {
    // Rows that could not be read still count, so that numbers keep rising.
    return static_cast<int>(rows_) + 1;
}

// Gathers what a new draft takes from its surroundings. The clock is read once, so the invoice
// number and the creation time come from the same moment. Shift and cashier stay unset when there
// is no open shift or signed-in user.
SaleDraftContext SalesController::draftContext(std::optional<int> sequence) const {
    const TimePoint now = platform().clock->now();
    SaleDraftContext context;
    context.invoiceNumber = DocumentNumberGenerator::generate(
        now, sequence.value_or(nextSequence()), SaleIds::invoicePrefix);
    context.createdAt = now;
    context.branchId = container_.read(selectedBranchProvider).state();
    if (const auto& shift = container_.read(activeWorkShiftProvider).state()) {
        context.shiftId = shift->id;
    }
    if (const auto& user = container_.read(currentSystemUserProvider).state()) {
        context.cashierUserId = user->id;
        context.cashierName = user->name;
    }
    return context;
}

Sale SalesController::createEmptyDraft(std::optional<int> sequence) const {
    return emptyDraft(draftContext(sequence),
                      container_.read(customersProvider).salesCustomerById(SaleIds::cashCustomerId));
}

// The line number goes into the id of the next added line. It is set before the state, so a
// listener that adds a product on changed already gets the right one.
void SalesController::startDraft(Sale draft, int lineNumber) {
    nextLineNumber_ = lineNumber;
    setState(SalesState{std::move(draft)});
}

void SalesController::followSelectedBranch(const QString& branchId) {
    // Without this return, a selection equal to the draft's branch would still emit changed.
    if (state().draft.branchId == branchId) return;
    Sale draft = state().draft;
    draft.branchId = branchId;
    setState(SalesState{std::move(draft)});
}

// For edits that touch lines or amounts. Those that leave the sums alone, such as note or
// customer, call setState directly.
void SalesController::changeDraft(const Sale& draft) { setState(SalesState{recalculated(draft)}); }

void SalesController::createDraftFromPos(const QList<CartItem>& cart, const QString& customerLabel,
                                         OrderType orderType) {
    const CustomersController& customers = container_.read(customersProvider);
    const Customer* customer = customers.salesCustomerNamed(customerLabel);
    // A label that matches no customer falls back to the cash customer, while the label itself is
    // still passed on to the draft.
    if (!customer) customer = customers.salesCustomerById(SaleIds::cashCustomerId);
    const Sale draft = draftFromCart(draftContext(), customer, cart, customerLabel, orderType);
    // Counting goes on from the cart's size: after a cart of three lines, the next added product
    // gets a line id ending in 3.
    startDraft(recalculated(draft), static_cast<int>(draft.items.size()));
}

void SalesController::startNewInvoice() { startDraft(createEmptyDraft()); }

std::optional<Sale> SalesController::recordCart(const QList<CartItem>& cart,
                                                const QString& customerLabel,
                                                OrderType orderType) {
    // The invoice in progress and its line counter are set aside, because the cart is saved
    // through the same single draft. Both are put back at the end whether or not the sale was
    // recorded, and lastProblem_ keeps the reason for a refusal.
    Sale invoice = state().draft;
    const int invoiceLineNumber = nextLineNumber_;
    createDraftFromPos(cart, customerLabel, orderType);
    std::optional<Sale> sale = saveCurrentSaleAndReturn();
    // After a sale the fresh draft carries the next free number; the invoice takes it.
    if (sale) invoice.invoiceNumber = state().draft.invoiceNumber;
    // Taken from the current draft, so the invoice returns on the branch in force now and not on
    // the one it was set aside with.
    invoice.branchId = state().draft.branchId;
    startDraft(std::move(invoice), invoiceLineNumber);
    return sale;
}

QHash<QString, qint64> SalesController::fallbackStockOf(const Sale& draft) {
    // The product's own stored stock stands in where the draft's branch has no quantity.
    const CatalogIndex& catalog = *container_.read(productCatalogProvider).index();
    QHash<QString, qint64> fallback;
    for (const SaleItem& line : draft.items) {
        // A product that the catalog doesn't list gets no entry, which later counts as no fallback
        // and not as a stock of 0.
        if (const qsizetype i = catalog.indexOfId(line.productId); i >= 0) {
            fallback.insert(line.productId, catalog.products()[i].stock);
        }
    }
    return fallback;
}

// Gives the first line whose product is short, or null when nothing is short or selling beyond
// stock is allowed. The pointer leads into the draft's items, so it holds only while that draft
// lives unchanged.
const SaleItem* SalesController::lineBeyondStock(const Sale& draft,
                                                const QHash<QString, qint64>& fallbackStock) const {
    if (negativeSaleAllowed(container_)) return nullptr;
    QHash<QString, qint64> needed;  // summed in 64 bits, as the stock it is held against
    // Lines are summed by product first: two lines of 3 and 4 against a stock of 5 need 7 and are
    // refused, though each alone would pass.
    for (const SaleItem& line : draft.items) needed[line.productId] += line.quantity;
    const ProductInventoryNotifier& inventory = container_.read(productInventoryProvider);
    // In line order, so the cashier hears of the first product that is short.
    for (const SaleItem& line : draft.items) {
        const auto fallback = fallbackStock.constFind(line.productId);
        const qint64 available = inventory.stockFor(
            draft.branchId, line.productId,
            fallback == fallbackStock.cend() ? std::nullopt : std::optional(*fallback));
        if (needed.value(line.productId) > available) return &line;
    }
    return nullptr;
}

// Called once a sale or a held draft is written. The row count must rise before the new draft is
// made, since the draft's invoice number comes from it. lastSaleNumber_ is not raised here because
// it is used up before the recording.
void SalesController::afterStored() {
    ++rows_;
    ++lastPosition_;
    ++salesRevision_;
    startDraft(createEmptyDraft());
}

std::optional<Sale> SalesController::saveCurrentSaleAndReturn() {
    // A copy is checked and changed, so after a refusal the state still holds the draft as it was
    // entered and the cashier can correct it.
    Sale draft = state().draft;
    // The selection stands on an unlisted branch only while the list's change is still being
    // told; the sale goes where the selection is about to move.
    draft.branchId = documentBranchId(container_, draft.branchId);
    const std::optional<WorkShift> shift = container_.read(activeWorkShiftProvider).state();
    const std::optional<SystemUser> user = container_.read(currentSystemUserProvider).state();
    // Cleared first, so a product named in an earlier refusal does not show up with a new one.
    lastShortProduct_.clear();
    // A shift counts the sales of its own branch: one left open on a branch the store lost is
    // closed there before anything is sold on another.
    const bool shiftLost = shift && shift->branchId != draft.branchId &&
                           !takesDocuments(container_, shift->branchId);
    // The first reason that applies is kept, in the order no lines, no shift, lost shift.
    // Returning on a missing shift is also what allows shift->id to be read further down.
    lastProblem_ = draft.items.isEmpty() ? SaleRecordingProblem::noLines
                   : !shift              ? SaleRecordingProblem::noOpenShift
                   : shiftLost           ? SaleRecordingProblem::shiftOnLostBranch
                                         : SaleRecordingProblem::none;
    if (lastProblem_ != SaleRecordingProblem::none) return std::nullopt;

    try {
        // The id and position below are counted on from the restored values; with unread counters
        // they could repeat ones already stored.
        ensureRestored();
    } catch (const std::exception& e) {
        qCWarning(logSalesInvoice, "no sale is recorded while the stored sales cannot be read: %s",
                 e.what());
        lastProblem_ = SaleRecordingProblem::notStored;
        return std::nullopt;
    }
    // Worked out once and used for both the check and the recording, so the two judge a missing
    // branch quantity by the same number.
    const QHash<QString, qint64> fallbackStock = fallbackStockOf(draft);
    if (const SaleItem* shortLine = lineBeyondStock(draft, fallbackStock)) {
        lastProblem_ = SaleRecordingProblem::beyondStock;
        lastShortProduct_ = shortLine->productName;
        return std::nullopt;
    }

    Sale sale = draft;
    // A number once given is never given again, even when the recording fails.
    sale.id = SaleIds::recordedPrefix + QString::number(++lastSaleNumber_);
    // Dated when recorded, as its shift and cashier are; the number stays the draft's.
    sale.createdAt = platform().clock->now();
    sale.shiftId = shift->id;
    sale.cashierUserId = user ? std::optional(user->id) : std::nullopt;
    sale.cashierName = user ? std::optional(user->name) : std::nullopt;
    sale.isDraft = false;
    // Rounded once, here: the journal entry, the customer's balance and the shift
    // all take these amounts, so they agree to the last digit the currency has.
    const int digits = storeCurrencyDecimals(container_);
    sale.total = MoneyRounding::round(sale.total, digits);
    // Limited after the total is rounded, so the two compare at the same precision. If 60 is
    // entered for a total of 50, 50 is recorded as paid and the unpaid rest is 0, not -10.
    sale.paidAmount = std::min(MoneyRounding::round(sale.paidAmount, digits), sale.total);
    try {
        // The position is passed as the next one but raised only in afterStored, so a failed
        // recording leaves it free, unlike the sale number.
        recordSaleEffects(container_, sale, lastPosition_ + 1, fallbackStock);
    } catch (const std::exception& e) {
        qCWarning(logSalesInvoice, "the sale %s could not be recorded, nothing of it is kept: %s",
                 qUtf8Printable(draft.invoiceNumber), e.what());
        lastProblem_ = SaleRecordingProblem::notStored;
        return std::nullopt;
    }
    afterStored();
    return sale;
}

// Puts the draft aside as a row of the sales table marked as a draft. Unlike a recorded sale it
// asks for no open shift and touches no stock, balance, journal or shift totals.
bool SalesController::saveCurrentDraftSnapshot() {
    if (state().draft.items.isEmpty()) return false;
    Sale held = state().draft;
    try {
        ensureRestored();
        LocalDatabaseService& db = *container_.read(localDatabaseProvider);
        // Starts at the row count plus one and steps past ids already in use: with 4 rows it tries
        // 5, and if 5 is taken, 6.
        int number = nextSequence();
        while (isSaleIdStored(db, SaleIds::heldPrefix + QString::number(number))) ++number;
        held.id = SaleIds::heldPrefix + QString::number(number);
        held.createdAt = platform().clock->now();
        held.isDraft = true;
        held = recalculated(held);
        db.runInOperationalTransaction([&](SqliteDatabase& sql) {
            insertNewRow(sql, salesTable, saleRow(held, lastPosition_ + 1));
        });
    } catch (const std::exception& e) {
        qCWarning(logSalesInvoice, "the draft could not be held: %s", e.what());
        return false;
    }
    // The held row counts like a sale, so the next draft gets a higher number, and the draft on
    // screen is replaced by an empty one.
    afterStored();
    return true;
}

// A product already in the draft gets one more on its first line, at that line's price and
// discount; otherwise a line is added.
void SalesController::addProduct(const Product& product) {
    Sale draft = state().draft;
    for (SaleItem& line : draft.items) {
        if (line.productId != product.id) continue;
        line.quantity += 1;
        changeDraft(draft);
        return;
    }
    // The running number keeps line ids apart when a product is removed and added again: it rises
    // with each added line and does not fall on removal.
    draft.items.append(saleLineFor(product, SaleIds::linePrefix + product.id + QLatin1Char('-') +
                                                QString::number(nextLineNumber_++)));
    changeDraft(draft);
}

// An id that matches no line changes nothing, but the draft is still recalculated and changed is
// emitted.
void SalesController::updateLine(const QString& lineId,
                                 const std::function<void(SaleItem&)>& change) {
    Sale draft = state().draft;
    for (SaleItem& line : draft.items) {
        if (line.id == lineId) change(line);
    }
    changeDraft(draft);
}

void SalesController::updateQuantity(const QString& lineId, int quantity) {
    // A quantity of 0 or -2 becomes 1; taking a line out is left to removeItem.
    updateLine(lineId, [&](SaleItem& line) { line.quantity = std::max(quantity, 1); });
}

void SalesController::updateUnitPrice(const QString& lineId, double price) {
    // Checked before the limit below, because std::max(NaN, 0.0) gives NaN, which would then
    // spread into the sums. The draft keeps its earlier price.
    if (!std::isfinite(price)) return;
    updateLine(lineId, [&](SaleItem& line) { line.unitPrice = std::max(price, 0.0); });
}

void SalesController::updateDiscount(const QString& lineId, double discount) {
    if (!std::isfinite(discount)) return;
    // A discount of -5 becomes 0, so it cannot raise the price.
    updateLine(lineId, [&](SaleItem& line) { line.discount = std::max(discount, 0.0); });
}

// Taking out the last line is allowed; the empty draft is then refused on saving.
void SalesController::removeItem(const QString& lineId) {
    Sale draft = state().draft;
    draft.items.removeIf([&](const SaleItem& line) { return line.id == lineId; });
    changeDraft(draft);
}

// The line keeps its id, quantity and discount; product, names, unit and price are replaced, so a
// price typed in earlier is lost.
void SalesController::replaceItemProduct(const QString& lineId, const Product& product) {
    updateLine(lineId, [&](SaleItem& line) {
        line.productId = product.id;
        line.productName = product.nameAr;
        line.unitName = product.unitNameAr;
        line.unitPrice = product.price;
    });
}

void SalesController::setPaymentMethod(const QString& id, const QString& name) {
    Sale draft = state().draft;
    draft.paymentMethodId = id;
    draft.paymentMethodName = name;
    // A paid amount typed in under the earlier method no longer counts as manual when the draft is
    // recalculated below.
    draft.isPaidAmountManual = false;
    if (id != SaleIds::creditPaymentId) {
        // A due date belongs to credit alone. Choosing credit sets it 30 days from now unless the
        // draft has one already; going from credit to another method and back starts a new 30
        // days.
        draft.dueDate.reset();
    } else if (!draft.dueDate) {
        draft.dueDate = platform().clock->now() + std::chrono::days(30);
    }
    changeDraft(draft);
}

void SalesController::updatePaidAmount(double amount) {
    if (!std::isfinite(amount)) return;
    Sale draft = state().draft;
    draft.paidAmount = std::max(amount, 0.0);
    // Marks the amount as typed in before the recalculation sees it. It is not held to the total
    // here; that happens on saving.
    draft.isPaidAmountManual = true;
    changeDraft(draft);
}

void SalesController::updateTax(double amount) {
    if (!std::isfinite(amount)) return;
    Sale draft = state().draft;
    draft.tax = std::max(amount, 0.0);
    changeDraft(draft);
}

void SalesController::setSaleType(SaleType type) {
    Sale draft = state().draft;
    draft.type = type;
    setState(SalesState{std::move(draft)});
}

void SalesController::setCustomer(const std::optional<Customer>& customer) {
    // No customer means no change: the draft keeps the one it has and is not cleared.
    if (!customer) return;
    Sale draft = state().draft;
    draft.customerId = customer->id;
    draft.customerName = customer->name;
    setState(SalesState{std::move(draft)});
}

void SalesController::updateDueDate(TimePoint date) {
    Sale draft = state().draft;
    draft.dueDate = date;
    setState(SalesState{std::move(draft)});
}

void SalesController::updateNote(const QString& text) {
    Sale draft = state().draft;
    // A note of nothing but spaces is kept as an empty one.
    draft.note = text.trimmed();
    setState(SalesState{std::move(draft)});
}

}  // namespace dovrel
