#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/accounts/domain/account.h"
#include "features/branches/application/branches_controller.h"
#include "features/vouchers/domain/voucher_draft_state.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// A voucher draft and its save. The provider's draft is the vouchers screen's and outlives it;
// the header's quick actions each build one of their own, so they never touch it. Callers set
// the type and the branch first (they rebuild the lines of a receipt or payment), then the
// accounts, then the amount. Line indexes and account ids that name nothing leave the draft as
// it is. A draft whose branch the list loses (a sync, a delete) moves to the branch it would be
// written on, as `setBranch` moves it, so that the form shows where the voucher goes.
class VoucherFormController final : public StateController<VoucherDraftState> {
public:
    explicit VoucherFormController(ProviderContainer& container);

    // The first message that stops the draft from being saved, or none.
    std::optional<QString> validate() const;
    // Saves the draft as the next voucher: the voucher, its journal entry, the open shift's
    // count and the audit entry are stored in one transaction, then a fresh draft starts.
    // False, with nothing changed, when validate gives a message or the save failed (logged).
    bool saveVoucher();

    void reset();
    void setType(VoucherType type);
    void setDate(TimePoint date);
    void setBranch(const QString& branchId);
    void setDescription(const QString& text);
    void setPartyName(const QString& text);
    void setNotes(const QString& text);
    // On every line; a negative or not finite amount is taken as 0.
    void setSimpleAmount(double amount);
    // Ignored for a journal draft or one with fewer than two lines.
    void setSimpleCashAccount(const QString& accountId);
    void setSimpleCounterpartyAccount(const QString& accountId);

    // A debit line on the first account of the chart at 0; nothing for an empty chart.
    void addLine();
    void removeLine(int index);
    void updateLineAccount(int index, const QString& accountId);
    void updateLineDirection(int index, VoucherLineDirection direction);
    void updateLineAmount(int index, double amount);
    // An empty text is kept as an empty note.
    void updateLineNote(int index, const QString& note);

private:
    VoucherDraftState initialDraft() const;
    const QList<Account>& chart() const;
    std::optional<Account> accountById(const QString& accountId) const;
    // Receipts and payments get fresh lines on the branch's cash account at the first line's
    // amount, with the counterparty given (none: blank); a journal draft keeps its lines.
    void changeAndRebuild(const VoucherDraftState::Changes& changes,
                          const std::optional<Account>& counterparty = std::nullopt);
    void changeLine(int index, const VoucherLine::Changes& changes);
    void setSimpleLineAccount(int index, const QString& accountId);
    int decimals() const;
    void keepBranchListed();

    ProviderContainer& container_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
