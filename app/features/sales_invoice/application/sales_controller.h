#pragma once

#include "core/state/controller.h"
#include "core/state/provider_watch.h"
#include "features/branches/application/selected_branch_notifier.h"
#include "features/sales_invoice/domain/sale_drafts.h"
#include "features/sales_invoice/domain/sale_recording_problem.h"
#include "features/sales_invoice/domain/sales_state.h"
#include "shared/models/order_type.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace dovrel {

class ProviderContainer;

// The one draft that the sales invoice screen edits and the counter overwrites,
// and the store's sales. Recorded sales and held drafts stay in the sales table
// and are read from there when asked for; the controller keeps only the counts
// that numbering needs, read while it is built. The draft is always on the selected
// branch: a new choice, or a selection moved by a change of the branch list, moves it
// too, so the invoice goes where the screen says and its lines are held against that
// branch's stock. Recording writes the sale with all its effects in one transaction.
// Recorded sale ids count on from the highest ever stored or queued, so they never
// repeat. UI thread only.
class SalesController final : public Controller {
public:
    explicit SalesController(ProviderContainer& container);

    const SalesState& state() const { return state_; }
    // Raised whenever a sale or held draft is stored; draft edits leave it.
    quint64 salesRevision() const { return salesRevision_; }
    // Stored sales and held drafts newest first, from the offset, at most limit
    // of them (all when limit < 0); rows that cannot be read are left out.
    // Nothing when the store fails.
    QList<Sale> storedSales(qsizetype offset = 0, qsizetype limit = -1) const;

    // The counter's cart becomes the draft; whatever the draft held is dropped.
    void createDraftFromPos(const QList<CartItem>& cart, const QString& customerLabel,
                            OrderType orderType);
    // Records the counter's cart as a sale, as saveCurrentSaleAndReturn records the draft. The
    // invoice being written on the sales invoice screen stays as it was, numbered after the
    // sale when the sale took its number.
    std::optional<Sale> recordCart(const QList<CartItem>& cart, const QString& customerLabel,
                                   OrderType orderType);
    // Records the draft and starts a new one; none, changing nothing, when refused or when the
    // store failed (lastRecordingProblem says which).
    std::optional<Sale> saveCurrentSaleAndReturn();
    SaleRecordingProblem lastRecordingProblem() const { return lastProblem_; }
    // The name of the first line's product that the stock could not cover, after a refusal
    // for stock.
    const QString& lastShortProductName() const { return lastShortProduct_; }
    // Keeps the draft as a held draft in the list and starts a new one; false for a draft
    // without lines or when it could not be stored.
    bool saveCurrentDraftSnapshot();
    void startNewInvoice();

    // Line edits; each recalculates the draft. An amount that is not finite changes nothing.
    void addProduct(const Product& product);
    void updateQuantity(const QString& lineId, int quantity);     // at least 1
    void updateUnitPrice(const QString& lineId, double price);    // at least 0
    void updateDiscount(const QString& lineId, double discount);  // 0 to the line's value
    void removeItem(const QString& lineId);
    void replaceItemProduct(const QString& lineId, const Product& product);

    // Credit keeps a set due date or takes one 30 days on; other methods clear it. Clears a
    // hand-entered paid amount.
    void setPaymentMethod(const QString& id, const QString& name);
    void updatePaidAmount(double amount);  // held between 0 and the total
    void updateTax(double amount);         // at least 0
    void setSaleType(SaleType type);
    void setCustomer(const std::optional<Customer>& customer);
    void updateDueDate(TimePoint date);
    void updateNote(const QString& text);  // trimmed

private:
    void setState(SalesState next);
    // Throws while the stored sales cannot be read: ids and numbers must not be given twice.
    void ensureRestored();
    int nextSequence() const;
    SaleDraftContext draftContext(std::optional<int> sequence = std::nullopt) const;
    Sale createEmptyDraft(std::optional<int> sequence = std::nullopt) const;
    // A new draft; its line numbers start again.
    void startDraft(Sale draft, int lineNumber = 0);
    void changeDraft(const Sale& draft);
    void updateLine(const QString& lineId, const std::function<void(SaleItem&)>& change);
    void followSelectedBranch(const QString& branchId);
    QHash<QString, qint64> fallbackStockOf(const Sale& draft);
    // The first line whose product the draft sells beyond stock, if any.
    const SaleItem* lineBeyondStock(const Sale& draft,
                                    const QHash<QString, qint64>& fallbackStock) const;
    // Counts the stored sale and starts a new draft numbered after it.
    void afterStored();

    ProviderContainer& container_;
    SalesState state_;
    quint64 salesRevision_ = 0;
    bool restored_ = false;
    std::int64_t rows_ = 0;
    std::int64_t lastSaleNumber_ = 0;
    std::int64_t lastPosition_ = 0;
    int nextLineNumber_ = 0;
    SaleRecordingProblem lastProblem_ = SaleRecordingProblem::none;
    QString lastShortProduct_;
    ProviderWatch<SelectedBranchNotifier> selectedBranch_;
};

}  // namespace dovrel
